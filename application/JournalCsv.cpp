/*
 * Builds the whole export as one text, a header line and then one record per journal row, each
 * ended by CR LF, and only then encodes it. Status and source go through StatusCaption and
 * SourceCaption, so the file shows the captions and not the stored codes. Because encoding happens
 * once at the end, a code page 932 export writes either every row or nothing.
 */
#include "application/JournalCsv.h"

#include "core/Cp932Text.h"
#include "core/CsvCells.h"
#include "core/OutputFile.h"

namespace sorano {

WriteResult WriteJournalCsv(const QList<JournalEntry>& rows, const QString& path, bool cp932) {
    QString text = CsvRecordText({QStringLiteral("印刷日時"), QStringLiteral("種類"),
                                  QStringLiteral("お届け先"), QStringLiteral("郵便番号"),
                                  QStringLiteral("住所"), QStringLiteral("電話番号"),
                                  QStringLiteral("ご依頼主"), QStringLiteral("品名"),
                                  QStringLiteral("枚数"), QStringLiteral("プリンタ"),
                                  QStringLiteral("状態"), QStringLiteral("元")}) +
                   QStringLiteral("\r\n");
    for (const JournalEntry& row : rows) {
        text += CsvRecordText({row.printedAt.toString(Qt::ISODate), row.kind, row.recipientName,
                               row.recipientPostal, row.recipientAddress, row.recipientPhone,
                               row.senderName, row.items, QString::number(row.copies),
                               row.printer, StatusCaption(row.status),
                               SourceCaption(row.source)}) +
                QStringLiteral("\r\n");
    }
    // UTF-8 can hold any character, so this path can fail only when the file itself cannot be
    // written.
    if (!cp932)
        return WriteOutputFile(path, Utf8ByteOrderMark + text.toUtf8());
    const std::optional<QByteArray> bytes = EncodeCp932(text);
    // Nothing is written here. The message names the first character that code page 932 cannot
    // hold, so the user can find and change it.
    if (!bytes)
        return {false, QStringLiteral("「%1」は Shift_JIS で書けない文字です。UTF-8 で書き出してください。")
                           .arg(FirstUnstorableCharacter(text))};
    return WriteOutputFile(path, *bytes);
}

} // namespace sorano
