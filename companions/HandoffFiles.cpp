#include "companions/HandoffFiles.h"

#include "companions/AddressBookFiles.h"
#include "core/SlipRecord.h"

namespace sorano {

namespace {

const QString SectionMarker = QStringLiteral("-----送状情報-----");

QStringList Empty(int count) {
    return QStringList(count, QString());
}

} // namespace

QStringList AddressBookHandoffLines(const SlipRecord& record) {
    const auto f = [&record](int n) { return EscapeCommas(record.field(n)); };
    QStringList lines{QStringLiteral("[SendData]"), f(0), f(2), f(3), f(4), f(5), QString(), f(1)};
    lines << Empty(14);
    lines << SectionMarker;
    lines << "(送元)郵便番号:" + f(6) << "(送元)住所１　:" + f(8) << "(送元)住所２　:" + f(9)
          << "(送元)住所３　:" + f(10) << "(送元)お名前　:" + f(11) << "(送元)電話番号:" + f(7);
    lines << "受付日　:" + f(12) + "年" + f(13) + "月" + f(14) + "日";
    if (record.currentKind() == SlipKind::Gift) {
        for (int row = 0; row < 6; ++row) {
            const int first = 38 + 4 * row;
            const QStringList cells{record.field(first), record.field(first + 1),
                                    record.field(first + 2), record.field(first + 3)};
            if (!cells.join(QString()).isEmpty())
                lines << EscapeCommas(cells.join(u','));
        }
    } else {
        lines << "品　名　:" + f(19) + " " + f(20) + " " + f(21);
    }
    lines << SectionMarker << QStringLiteral("[TextEnd]");
    return lines;
}

QStringList DeliveryNoteLines(const SlipRecord& record) {
    const auto f = [&record](int n) { return EscapeCommas(record.field(n)); };
    QStringList lines = Empty(10);
    lines << record.field(12) + "/" + record.field(13) + "/" + record.field(14);
    lines << Empty(5);
    lines << f(0) << f(2) << f(3) + f(4) << f(5) << f(1);
    lines << Empty(5);
    return lines;
}

QStringList GiftTableLines(const SlipRecord& record) {
    QStringList lines;
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 4; ++column)
            lines << EscapeCommas(record.field(38 + 4 * row + column));
        lines << QString();
    }
    for (int n = 62; n <= 65; ++n)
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
    if (!note || record.currentKind() != SlipKind::Gift)
        return note;
    return WriteCp932Lines(dataFolder + QStringLiteral("/kv_gift.sys"), GiftTableLines(record));
}

} // namespace sorano
