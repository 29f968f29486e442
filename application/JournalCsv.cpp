#include "application/JournalCsv.h"

#include <QSaveFile>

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
    if (cp932)
        return WriteCp932Lines(path, lines);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, QStringLiteral("保存先に書き込めません。\n（%1）").arg(file.errorString())};
    file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    if (!file.commit())
        return {false, QStringLiteral("書き込めませんでした。\n（%1）").arg(file.errorString())};
    return {true, {}};
}

} // namespace sorano
