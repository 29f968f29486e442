#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace sorano {

// Money on the delivery notes, exact to the yen. Amounts are whole yen in 64-bit integers;
// quantities and unit prices are decimals as people write them ("0.29", "12.5"), never binary
// floating point. Every rounding of money goes through RoundQuotient, so that a row amount, the
// tax of a rate and the tax inside a tax-inclusive total all round alike.

// How a fraction of a yen is rounded: 切り捨て, 四捨五入, 切り上げ. A negative amount rounds
// as its positive mirror (−8.5 切り捨て is −8), so that a refund cancels its sale exactly.
enum class TaxRounding { Down, HalfUp, Up };

// The largest amount a note takes, in yen, and the most rows: sums and tax stay far inside
// 64 bits whatever a file or the user gives.
inline constexpr qint64 MaxYen = 999'999'999'999;
inline constexpr int MaxNoteLines = 1000;

// The most decimal places of a quantity ("0.125" kg) and of a unit price ("12.5" 円).
inline constexpr int QuantityPlaces = 4;
inline constexpr int PricePlaces = 2;

// A decimal number: units / 10^places.
struct Decimal {
    qint64 units = 0;
    int places = 0;

    bool operator==(const Decimal&) const = default;
};

// numerator / denominator (denominator > 0) as a whole number, rounded as asked by its
// magnitude: the one place where money is rounded.
qint64 RoundQuotient(qint64 numerator, qint64 denominator, TaxRounding rounding);

// A quantity or unit price as written: full-width digits, thousands separators, a yen sign,
// "円" and a sign (−, ▲, △, parentheses) are read; nothing when the text is empty, is not
// such a number, has more than `places` decimal places or is beyond MaxYen.
std::optional<Decimal> ReadDecimal(const QString& text, int places);

// An amount as people write it: "1,000", "1,000-", "￥1,000-", "\1,000-", "1,000円",
// "１，０００", "▲500", "△500", "(500)", "-500", "−500"; nothing when the text is empty, is not a
// whole number of yen or is beyond MaxYen.
std::optional<qint64> ReadYen(const QString& text);

// Quantity × unit price in whole yen, rounded once as asked; nothing when the product is
// beyond MaxYen.
std::optional<qint64> MultiplyToYen(const Decimal& quantity, const Decimal& unitPrice, TaxRounding rounding);

// A yen amount with thousands separators: "1,410", "-478".
QString YenText(qint64 amount);
// A decimal with thousands separators and its own places: "1,234.5".
QString DecimalText(const Decimal& value);

} // namespace sorano
