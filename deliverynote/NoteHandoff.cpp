/*
 * Builds a NoteHandoff from the exchange files in a data folder. The date and recipient come from
 * fromSR.sys. The gift rows, shipping and slip total come from kv_gift.sys, but only when that
 * file is not older than fromSR.sys. Unreadable values become warnings and do not stop the read;
 * only a missing or empty fromSR.sys yields nothing.
 */
#include "deliverynote/NoteHandoff.h"

#include "companions/AddressBookFiles.h"
#include "deliverynote/NoteDate.h"

#include <QFileInfo>

namespace sorano {

namespace {

constexpr qsizetype DeliveryNoteLines = 26;
constexpr qsizetype GiftTableLines = 64;
// kv_gift.sys holds six rows of five lines each (item, quantity, unit price, amount, and one line
// that is not read), so the rows take indexes 0 to 29.
constexpr int GiftRows = 6;
// The totals block of "kv_gift.sys": 小計, 消費税, 送料, 合計 on lines 31 to 34.
constexpr int ShippingLine = 32;
constexpr int TotalLine = 33;

// An amount of the gift table: nothing when the cell is empty; a warning when it is not a
// number.
std::optional<qint64> GiftAmount(const QString& cell, const QString& where, QStringList& warnings) {
    if (cell.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<qint64> amount = ReadYen(cell);
    if (!amount)
        warnings << QStringLiteral("kv_gift.sys %1: 金額「%2」を読めません。").arg(where, cell.trimmed());
    return amount;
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
    const QString date = lines.value(10).trimmed();
    // A date made only of slashes and spaces counts as no date. A date that does not parse is kept
    // in unreadDate, so DraftNote does not fall back to today.
    if (!QString(date).remove(u'/').trimmed().isEmpty()) {
        if (const std::optional<QDate> read = ReadNoteDate(date))
            handoff.date = *read;
        else {
            handoff.unreadDate = date;
            handoff.warnings << QStringLiteral("fromSR.sys: 受付日「%1」を日付として読めません。").arg(date);
        }
    }
    // The two address lines at indexes 17 and 18 are joined without a separator.
    handoff.recipient = {UnescapeCommas(lines.value(16)), UnescapeCommas(lines.value(17)) + UnescapeCommas(lines.value(18)),
                         UnescapeCommas(lines.value(19)), UnescapeCommas(lines.value(20))};
    const QString gift = dataFolder + QStringLiteral("/kv_gift.sys");
    const QFileInfo giftFile(gift);
    // A gift file written before this fromSR.sys belongs to an earlier slip, so only the date and
    // recipient are returned.
    if (!giftFile.isFile() || giftFile.lastModified() < QFileInfo(fromSlip).lastModified())
        return handoff;
    const QStringList rows = ReadExchangeLines(gift, GiftTableLines);
    for (int r = 0; r < GiftRows; ++r) {
        const QString where = QStringLiteral("%1行目").arg(r + 1);
        NoteLine line;
        line.item = UnescapeCommas(rows.value(5 * r)).trimmed();
        line.quantity = UnescapeCommas(rows.value(5 * r + 1)).trimmed();
        line.unitPrice = UnescapeCommas(rows.value(5 * r + 2)).trimmed();
        const QString amount = UnescapeCommas(rows.value(5 * r + 3)).trimmed();
        if (line.item.isEmpty() && line.quantity.isEmpty() && line.unitPrice.isEmpty() && amount.isEmpty())
            continue;
        // An unreadable amount is warned about and taken as 0, but the row is still kept.
        line.amount = GiftAmount(amount, where, handoff.warnings).value_or(0);
        if (const QString problem = LineProblem(line); !problem.isEmpty())
            handoff.warnings << QStringLiteral("kv_gift.sys %1: %2").arg(where, problem);
        handoff.lines << line;
    }
    // A shipping cell that is empty, unreadable or 0 adds no charge row.
    if (const std::optional<qint64> shipping =
            GiftAmount(UnescapeCommas(rows.value(ShippingLine)), QStringLiteral("送料"), handoff.warnings);
        shipping && *shipping != 0)
        handoff.charges << NoteLine{QStringLiteral("送料"), {}, {}, {}, StandardTaxRate, *shipping};
    handoff.slipTotal = GiftAmount(UnescapeCommas(rows.value(TotalLine)), QStringLiteral("合計"), handoff.warnings);
    return handoff;
}

} // namespace sorano
