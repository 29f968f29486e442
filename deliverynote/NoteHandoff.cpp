#include "deliverynote/NoteHandoff.h"

#include "companions/AddressBookFiles.h"

#include <QFileInfo>

namespace sorano {

namespace {

constexpr qsizetype DeliveryNoteLines = 26;
constexpr qsizetype GiftTableLines = 64;
constexpr int GiftRows = 6;

QDate DateOf(const QString& line) {
    const QStringList parts = line.split(u'/');
    if (parts.size() != 3)
        return {};
    int year = parts[0].trimmed().toInt();
    if (year >= 0 && year < 100)
        year += 2000;
    return QDate(year, parts[1].trimmed().toInt(), parts[2].trimmed().toInt());
}

} // namespace

std::optional<NoteHandoff> ReadNoteHandoff(const QString& dataFolder) {
    const QString fromSlip = dataFolder + QStringLiteral("/fromSR.sys");
    if (!QFileInfo(fromSlip).isFile())
        return std::nullopt;
    const QStringList lines = ReadExchangeLines(fromSlip, DeliveryNoteLines);
    if (lines.isEmpty())
        return std::nullopt;
    NoteHandoff handoff;
    handoff.date = DateOf(lines.value(10));
    handoff.recipient = {UnescapeCommas(lines.value(16)), UnescapeCommas(lines.value(17)) + UnescapeCommas(lines.value(18)),
                         UnescapeCommas(lines.value(19)), UnescapeCommas(lines.value(20))};
    const QString gift = dataFolder + QStringLiteral("/kv_gift.sys");
    const QFileInfo giftFile(gift);
    if (!giftFile.isFile() || giftFile.lastModified() < QFileInfo(fromSlip).lastModified())
        return handoff;
    const QStringList rows = ReadExchangeLines(gift, GiftTableLines);
    for (int r = 0; r < GiftRows; ++r) {
        NoteLine line;
        line.item = UnescapeCommas(rows.value(5 * r)).trimmed();
        line.quantity = UnescapeCommas(rows.value(5 * r + 1)).trimmed();
        line.unitPrice = YenValue(UnescapeCommas(rows.value(5 * r + 2)));
        line.amount = YenValue(UnescapeCommas(rows.value(5 * r + 3)));
        if (line.item.isEmpty() && line.quantity.isEmpty() && line.amount == 0)
            continue;
        if (line.amount == 0 && line.unitPrice != 0)
            line.amount = LineAmount(line.quantity, line.unitPrice);
        handoff.lines << line;
    }
    return handoff;
}

} // namespace sorano
