/*
 * Parses amounts and quantities written the way people write them into fixed-point Decimal values.
 * It also multiplies them into whole yen, rounds quotients by the tax rounding modes and prints
 * the results. Unwrap strips the decoration and yields a sign and bare digits. ReadDecimal scales
 * those into units and places under the MaxYen cap. MultiplyToYen and RoundQuotient turn two
 * Decimals into yen, and YenText and DecimalText print them back with thousands separators.
 */
#include "deliverynote/Money.h"

#include "core/CharacterWidth.h"
#include "core/SearchText.h"

#include <QLocale>

namespace sorano {

namespace {

constexpr qint64 PowerOfTen(int places) {
    // For example, 3 places give 1000.
    qint64 power = 1;
    for (int i = 0; i < places; ++i)
        power *= 10;
    return power;
}

// The parts of a written number: its sign and the plain digits with at most one point.
struct WrittenNumber {
    bool negative = false;
    QString digits;
};

// Takes off what people write around a number (blanks, the yen sign before it, 円 or the
// closing "-" after it, thousands separators) and reads its sign; nothing when what remains
// is not digits with at most one point.
std::optional<WrittenNumber> Unwrap(const QString& text) {
    QString s = ToHalfWidth(text).trimmed();
    s.remove(u' ');
    WrittenNumber number;
    // A second sign returns false, so "▲-5" or "(-5)" is refused rather than read as positive.
    const auto negate = [&] {
        if (number.negative)
            return false;
        number.negative = true;
        return true;
    };
    // Accounting brackets: "(1,200)" reads as -1200.
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        s = s.mid(1, s.size() - 2);
        negate();
    }
    // Before the digits: the yen sign and one sign mark, in either order.
    for (;;) {
        if (s.isEmpty())
            return std::nullopt;
        const QChar c = s.front();
        // The loop lets "¥-500" and "-¥500" both read as -500. A lone "¥" or sign empties s and
        // fails.
        if (c == u'\\' || c == u'¥') {
            s.remove(0, 1);
        } else if (c == u'▲' || c == u'△' || IsDashCharacter(c.unicode())) {
            if (!negate())
                return std::nullopt;
            s.remove(0, 1);
        } else if (c == u'+') {
            s.remove(0, 1);
        } else {
            break;
        }
    }
    // Only one ending is taken off: "1,000円", "1,000.-" and "1,000-" all leave "1,000".
    if (s.endsWith(u'円'))
        s.chop(1);
    else if (s.endsWith(QStringLiteral(".-")))
        s.chop(2);
    else if (s.size() > 1 && IsDashCharacter(s.back().unicode()) && s[s.size() - 2].isDigit())
        s.chop(1); // "1,000-": the dash that closes an amount
    // Thousands separators only between groups of three.
    const qsizetype point = s.indexOf(u'.');
    const QString whole = point < 0 ? s : s.left(point);
    // "12,345.67" splits into "12" and "345", giving "12345.67"; ",123" and "1,23" are refused.
    if (whole.contains(u',')) {
        const QStringList groups = whole.split(u',');
        if (groups.first().isEmpty() || groups.first().size() > 3)
            return std::nullopt;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3)
                return std::nullopt;
        s = groups.join(QString()) + (point < 0 ? QString() : s.mid(point));
    }
    // A bare point at either end is refused, so ".5" and "5." do not read.
    if (s.isEmpty() || s.count(u'.') > 1 || s.startsWith(u'.') || s.endsWith(u'.'))
        return std::nullopt;
    for (const QChar c : s)
        if (c != u'.' && (c < u'0' || c > u'9'))
            return std::nullopt;
    number.digits = s;
    return number;
}

} // namespace

qint64 RoundQuotient(qint64 numerator, qint64 denominator, TaxRounding rounding) {
    const bool negative = numerator < 0;
    const qint64 magnitude = negative ? -numerator : numerator;
    // The magnitude is rounded and the sign reapplied, so rounding is symmetric. For example,
    // -15/10 half-up gives -2, and down gives -1.
    qint64 whole = magnitude / denominator;
    const qint64 rest = magnitude % denominator;
    switch (rounding) {
    case TaxRounding::Down:
        break;
    case TaxRounding::HalfUp:
        // Exact halves go away from zero: 5/2 has rest 1, 1 × 2 ≥ 2, so the result is 3.
        if (rest * 2 >= denominator)
            ++whole;
        break;
    case TaxRounding::Up:
        if (rest > 0)
            ++whole;
        break;
    }
    return negative ? -whole : whole;
}

std::optional<Decimal> ReadDecimal(const QString& text, int places) {
    const std::optional<WrittenNumber> number = Unwrap(text);
    if (!number)
        return std::nullopt;
    QString digits = number->digits;
    int found = 0;
    if (const qsizetype point = digits.indexOf(u'.'); point >= 0) {
        // Trailing zeros after the point are not places: "1.50" gives 15 units at 1 place, and
        // "2.00" gives 2 at 0. Zeros of a whole number such as "100" are kept, since this runs
        // only when there is a point.
        while (digits.endsWith(u'0'))
            digits.chop(1);
        if (digits.endsWith(u'.'))
            digits.chop(1);
        else
            found = int(digits.size() - point - 1);
        digits.remove(u'.');
    }
    if (found > places)
        return std::nullopt;
    // "0.05" has become "005" with 2 places found, and stripping the zeros leaves "5".
    while (digits.size() > 1 && digits.front() == u'0')
        digits.remove(0, 1);
    // At most 12 whole digits plus the places are allowed, which keeps toLongLong within range.
    if (digits.size() > 12 + found)
        return std::nullopt;
    const qint64 units = digits.toLongLong();
    // The cap scales with the places: at 2 places it is MaxYen × 100 units.
    if (units > MaxYen * PowerOfTen(found))
        return std::nullopt;
    return Decimal{number->negative ? -units : units, found};
}

std::optional<qint64> ReadYen(const QString& text) {
    const std::optional<Decimal> value = ReadDecimal(text, 0);
    if (!value)
        return std::nullopt;
    return value->units;
}

std::optional<qint64> MultiplyToYen(const Decimal& quantity, const Decimal& unitPrice, TaxRounding rounding) {
    qint64 product = 0;
    if (__builtin_mul_overflow(quantity.units, unitPrice.units, &product))
        return std::nullopt; // beyond 9.2e18 / 10^6 yen at most: far beyond MaxYen
    // 1.5 (15, 1 place) × 12.5 (125, 1 place) = 1875 over 100. That gives 18 rounded down, or 19
    // half-up or up.
    const qint64 yen = RoundQuotient(product, PowerOfTen(quantity.places + unitPrice.places), rounding);
    if (yen > MaxYen || yen < -MaxYen)
        return std::nullopt;
    return yen;
}

// The Japanese locale groups thousands: 1234567 gives "1,234,567".
QString YenText(qint64 amount) { return QLocale(QLocale::Japanese, QLocale::Japan).toString(amount); }

QString DecimalText(const Decimal& value) {
    const qint64 power = PowerOfTen(value.places);
    const qint64 magnitude = value.units < 0 ? -value.units : value.units;
    // The sign is taken off first so the fraction prints with its zeros: -105 units at 2 places
    // gives "-1.05".
    QString text = (value.units < 0 ? QStringLiteral("-") : QString()) + YenText(magnitude / power);
    if (value.places > 0)
        text += u'.' + QStringLiteral("%1").arg(magnitude % power, value.places, 10, QLatin1Char('0'));
    return text;
}

} // namespace sorano
