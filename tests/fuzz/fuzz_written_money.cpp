// Amounts, quantities, prices and dates as people write them on slips and in the delivery
// notes' window: read, multiplied and written back.

#include "deliverynote/DeliveryNote.h"
#include "deliverynote/NoteDate.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // The text is split at its first '|': for "2.5|300" the quantity reads "2.5" and the price
    // "300"; with no bar both read the whole text.
    const qsizetype bar = text.indexOf(u'|');
    const QString first = bar < 0 ? text : text.left(bar);
    const QString second = bar < 0 ? text : text.mid(bar + 1);
    (void)sorano::ReadYen(text);
    (void)sorano::ReadNoteDate(text);
    const std::optional<sorano::Decimal> quantity = sorano::ReadDecimal(first, sorano::QuantityPlaces);
    const std::optional<sorano::Decimal> price = sorano::ReadDecimal(second, sorano::PricePlaces);
    if (quantity && price) {
        (void)sorano::DecimalText(*quantity);
        // Each of the three roundings is tried in turn, and the two tax functions run only when
        // MultiplyToYen produced an amount for that rounding.
        for (const auto rounding : {sorano::TaxRounding::Down, sorano::TaxRounding::HalfUp, sorano::TaxRounding::Up})
            if (const std::optional<qint64> amount = sorano::MultiplyToYen(*quantity, *price, rounding)) {
                (void)sorano::TaxOf(*amount, sorano::StandardTaxRate, rounding);
                (void)sorano::TaxInside(*amount, sorano::ReducedTaxRate, rounding);
            }
    }
    return 0;
}
