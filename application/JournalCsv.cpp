#include "application/JournalCsv.h"

#include "core/Cp932Text.h"
#include "core/OutputFile.h"

namespace sorano {

namespace {

QString Field(QString text) {
    if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return text;
}

} // namespace

WriteResult WriteJournalCsv(const QList<JournalEntry>& rows, const QString& path, bool cp932) {
    QStringList lines{QStringLiteral("印刷日時,種類,お届け先,郵便番号,住所,電話番号,ご依頼主,品名,"
                                     "枚数,プリンタ,状態,元")};
    for (const JournalEntry& row : rows) {
        lines << QStringList{row.printedAt.toString(Qt::ISODate), Field(row.kind),
                             Field(row.recipientName),           Field(row.recipientPostal),
                             Field(row.recipientAddress),        Field(row.recipientPhone),
                             Field(row.senderName),              Field(row.items),
                             QString::number(row.copies),        Field(row.printer),
                             row.status,                         row.source}
                     .join(u',');
    }
    const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    if (!cp932)
        return WriteOutputFile(path, text.toUtf8());
    const std::optional<QByteArray> bytes = EncodeCp932(text);
    if (!bytes)
        return {false, QStringLiteral("「%1」は Shift_JIS で書けない文字です。UTF-8 で書き出してください。")
                           .arg(FirstUnstorableCharacter(text))};
    return WriteOutputFile(path, *bytes);
}

} // namespace sorano
