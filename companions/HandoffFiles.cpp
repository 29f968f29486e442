/*
 * Builds the line lists of the hand-off files the companions read, and writes them in code page
 * 932 into the data folder. Each Write function only joins a fixed file name with the lines from
 * its builder, so the whole layout lives in the builders. Most values pass through EscapeCommas
 * first.
 */
#include "companions/HandoffFiles.h"

#include "companions/AddressBookFiles.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

namespace sorano {

using namespace SlipField;

namespace {

const QString SectionMarker = QStringLiteral("-----送状情報-----");

QStringList Empty(int count) {
    return QStringList(count, QString());
}

} // namespace

QStringList AddressBookHandoffLines(const SlipRecord& record) {
    const auto f = [&record](int n) { return EscapeCommas(record.field(n)); };
    QStringList lines{QStringLiteral("[SendData]"),
                      f(PostalCode(Recipient)),
                      f(AddressLine(Recipient, 0)),
                      f(AddressLine(Recipient, 1)),
                      f(AddressLine(Recipient, 2)),
                      f(Name(Recipient)),
                      QString(),
                      f(Telephone(Recipient))};
    // Fourteen empty lines follow the eight opening lines, so the section marker is always the
    // 23rd line.
    lines << Empty(14);
    lines << SectionMarker;
    lines << "(送元)郵便番号:" + f(PostalCode(Sender))
          << "(送元)住所１　:" + f(AddressLine(Sender, 0))
          << "(送元)住所２　:" + f(AddressLine(Sender, 1))
          << "(送元)住所３　:" + f(AddressLine(Sender, 2)) << "(送元)お名前　:" + f(Name(Sender))
          << "(送元)電話番号:" + f(Telephone(Sender));
    lines << "受付日　:" + f(ReceptionYear) + "年" + f(ReceptionMonth) + "月" + f(ReceptionDay) +
                 "日";
    if (record.currentKind() == SlipKind::Gift) {
        for (int row = 0; row < GiftRowCount; ++row) {
            const QStringList cells = record.giftRow(row);
            // Gift rows whose cells are all empty are left out, so the number of goods lines
            // varies with the slip.
            if (!cells.join(QString()).isEmpty())
                lines << EscapeCommas(cells.join(u','));
        }
    } else {
        // Other slips put their three item lines on one line, separated by single spaces.
        lines << "品　名　:" + f(ItemLine(0)) + " " + f(ItemLine(1)) + " " + f(ItemLine(2));
    }
    lines << SectionMarker << QStringLiteral("[TextEnd]");
    return lines;
}

QStringList DeliveryNoteLines(const SlipRecord& record) {
    const auto f = [&record](int n) { return EscapeCommas(record.field(n)); };
    QStringList lines = Empty(10);
    // The date is written as year/month/day without EscapeCommas.
    lines << record.field(ReceptionYear) + "/" + record.field(ReceptionMonth) + "/" +
                 record.field(ReceptionDay);
    lines << Empty(5);
    // The second and third address lines share one line, which with the padding keeps the file at
    // 10 + 1 + 5 + 5 + 5 = 26 lines.
    lines << f(PostalCode(Recipient)) << f(AddressLine(Recipient, 0))
          << f(AddressLine(Recipient, 1)) + f(AddressLine(Recipient, 2)) << f(Name(Recipient))
          << f(Telephone(Recipient));
    lines << Empty(5);
    return lines;
}

QStringList GiftTableLines(const SlipRecord& record) {
    QStringList lines;
    for (int row = 0; row < GiftRowCount; ++row) {
        for (const QString& cell : record.giftRow(row))
            lines << EscapeCommas(cell);
        // An empty line closes each gift row.
        lines << QString();
    }
    for (int n = GiftSubtotal; n <= GiftTotal; ++n)
        lines << EscapeCommas(record.field(n));
    lines << Empty(30);
    return lines;
}

WriteResult WriteAddressBookHandoff(const SlipRecord& record, const QString& dataFolder) {
    return WriteCp932Lines(dataFolder + QStringLiteral("/mem5r.sys"),
                           AddressBookHandoffLines(record));
}

WriteResult WriteDeliveryNoteHandoff(const SlipRecord& record, const QString& dataFolder) {
    const WriteResult note =
        WriteCp932Lines(dataFolder + QStringLiteral("/fromSR.sys"), DeliveryNoteLines(record));
    // The gift table is written only after the note succeeded, and only for a gift slip; otherwise
    // the note's result is returned as it stands.
    if (!note || record.currentKind() != SlipKind::Gift)
        return note;
    return WriteCp932Lines(dataFolder + QStringLiteral("/kv_gift.sys"), GiftTableLines(record));
}

} // namespace sorano
