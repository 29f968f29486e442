/*
 * A Reader hides the ignored characters, so the parsers see only the others. NumericValue picks
 * RadixValue after an "&" prefix and DecimalValue otherwise. DecimalValue copies the accepted
 * characters into an ASCII string and hands it to std::from_chars, which does not depend on the
 * locale. For example, " -1 2.5d3x" gathers "12.5e3" and gives -12500.
 */
#include "core/NumericValue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace sorano {

namespace {

bool IsIgnored(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The characters of `text` with the ignored ones left out, read one at a time.
class Reader {
public:
    explicit Reader(QStringView text) : text_(text) { skip(); }

    bool atEnd() const { return pos_ >= text_.size(); }
    // At the end of the text peek returns a null QChar, which is no digit, sign or letter, so the
    // loops stop without calling atEnd.
    QChar peek() const { return atEnd() ? QChar() : text_[pos_]; }
    void next() {
        ++pos_;
        skip();
    }

private:
    void skip() {
        while (pos_ < text_.size() && IsIgnored(text_[pos_]))
            ++pos_;
    }

    QStringView text_;
    qsizetype pos_ = 0;
};

int DigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    // 99 exceeds every radix, so any other character ends the digit loop.
    return 99;
}

double RadixValue(Reader& reader, int radix) {
    std::uint64_t value = 0;
    bool tooLong = false;
    // In octal, "8" gives 8, which is not below the radix, so reading stops there.
    while (!reader.atEnd() && DigitValue(reader.peek()) < radix) {
        value = value * static_cast<std::uint64_t>(radix) +
                static_cast<std::uint64_t>(DigitValue(reader.peek()));
        // The value is reset to 0 before the next multiply, which keeps the 64-bit arithmetic from
        // overflowing. "&H1FFFFFFFF" gives 0.
        if (value > 0xFFFFFFFFu) {
            tooLong = true;
            value = 0; // keep reading the digits, but the value is lost
        }
        reader.next();
    }
    if (tooLong)
        return 0;
    // "&H8000" gives 32768, which becomes -32768 as 16 bits. "&H10000" gives 65536, which stays
    // 65536 as 32 bits.
    if (value <= 0xFFFFu)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

double DecimalValue(Reader& reader) {
    std::string number;
    bool negative = false;
    // Only one sign is taken, so "--1" finds no digits and gives 0.
    if (reader.peek() == u'-' || reader.peek() == u'+') {
        negative = reader.peek() == u'-';
        reader.next();
    }
    bool anyDigit = false;
    while (IsDigit(reader.peek())) {
        // IsDigit admits only ASCII digits, so narrowing to char keeps them as they are.
        number += static_cast<char>(reader.peek().unicode());
        anyDigit = true;
        reader.next();
    }
    if (reader.peek() == u'.') {
        number += '.';
        reader.next();
        while (IsDigit(reader.peek())) {
            number += static_cast<char>(reader.peek().unicode());
            anyDigit = true;
            reader.next();
        }
    }
    // A sign or a point alone, such as "-" or ".", gives 0.
    if (!anyDigit)
        return 0;
    const QChar e = reader.peek();
    // D is written as "e" because from_chars knows only e as the exponent letter.
    if (e == u'E' || e == u'e' || e == u'D' || e == u'd') {
        reader.next();
        std::string exponent = "e";
        if (reader.peek() == u'-' || reader.peek() == u'+') {
            exponent += static_cast<char>(reader.peek().unicode());
            reader.next();
        }
        bool exponentDigit = false;
        while (IsDigit(reader.peek())) {
            exponent += static_cast<char>(reader.peek().unicode());
            exponentDigit = true;
            reader.next();
        }
        // "5E" and "5E+" drop their exponent and give 5.
        if (exponentDigit)
            number += exponent;
    }
    double value = 0;
    // The sign is kept apart because from_chars does not take a leading "+". An out-of-range text
    // such as "1E400" gives an error code here and so 0.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

} // namespace

double NumericValue(QStringView text) {
    Reader reader(text);
    if (reader.peek() == u'&') {
        reader.next();
        const QChar radix = reader.peek();
        if (radix == u'H' || radix == u'h') {
            reader.next();
            return RadixValue(reader, 16);
        }
        if (radix == u'O' || radix == u'o') {
            reader.next();
            return RadixValue(reader, 8);
        }
        // "&" followed by anything but H or O, "&X1" for instance, gives 0.
        return 0;
    }
    return DecimalValue(reader);
}

} // namespace sorano
