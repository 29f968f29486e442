#include "addressbook/AddressSplit.h"

namespace sorano {

namespace {

bool IsHalfWidth(QChar c) {
    return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
}

bool IsNumberPart(QChar c) {
    return c.isDigit() || c == u'-' || c == u'－' || c == u'ー' || c == u'丁' || c == u'目' ||
           c == u'番' || c == u'号' || c == u'の';
}

// What may follow a number inside the same word: 38階, 5F, 101号室, 3棟.
bool IsNumberUnit(QChar c) {
    static const QString Units = QStringLiteral("階FfＦ号室棟番丁条線地区街");
    return Units.contains(c);
}

// How many leading characters of `text` fit `width`.
qsizetype FittingLength(const QString& text, int width) {
    int used = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        used += IsHalfWidth(text[i]) ? 1 : 2;
        if (used > width)
            break;
    }
    return i;
}

// Whether the digits that end just before `i` close a block number ("2-1-3", "1番地",
// "3号"): a hyphen or 番/丁目 among the few characters before them.
bool EndsBlockNumber(const QString& text, qsizetype i) {
    qsizetype start = i;
    while (start > 0 && IsNumberPart(text[start - 1]))
        --start;
    const QString number = text.mid(start, i - start);
    return number.contains(u'-') || number.contains(u'－') || number.contains(u'番') ||
           number.contains(u'丁');
}

// Where to break `text`, whose first `fits` characters fit a line: at a blank, before a
// building after the block number, after 番地 or 号, or after the city, ward or county (a town
// or village only after its county). Never inside a word: -1 when there is no such place.
qsizetype BreakPoint(const QString& text, qsizetype fits) {
    const qsizetype earliest = std::max<qsizetype>(1, fits / 3);
    const auto lastWhere = [&](auto breaksBefore) -> qsizetype {
        for (qsizetype i = std::min(fits, text.size() - 1); i >= earliest; --i)
            if (breaksBefore(i))
                return i;
        return -1;
    };
    qsizetype at = lastWhere([&](qsizetype i) { return text[i].isSpace(); });
    if (at < 0) // a building after the block number
        at = lastWhere([&](qsizetype i) {
            const QChar before = text[i - 1];
            const bool afterDigits = before.isDigit() && EndsBlockNumber(text, i);
            const bool afterBlock = (before == u'号' || (before == u'地' && i > 1 && text[i - 2] == u'番'));
            return (afterDigits || afterBlock) && !IsNumberPart(text[i]) && !IsNumberUnit(text[i]) &&
                   !text[i].isSpace();
        });
    if (at < 0) // after the city, ward or county, or a county's town or village
        at = lastWhere([&](qsizetype i) {
            const QChar before = text[i - 1];
            const bool inCounty = text.left(i - 1).contains(u'郡');
            return before == u'市' || before == u'区' || before == u'郡' ||
                   (inCounty && (before == u'町' || before == u'村'));
        });
    return at;
}

} // namespace

int HalfWidthUnits(const QString& text) {
    int units = 0;
    for (const QChar c : text)
        units += IsHalfWidth(c) ? 1 : 2;
    return units;
}

QStringList SplitAddress(const QString& address, int lineWidth) {
    QStringList lines;
    QString rest = address.trimmed();
    while (lines.size() < 2 && HalfWidthUnits(rest) > lineWidth) {
        const qsizetype cut = BreakPoint(rest, FittingLength(rest, lineWidth));
        if (cut <= 0)
            break; // no place between words: the line stays whole, the print narrows it
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    lines << rest;
    while (lines.size() < 3)
        lines << QString();
    return lines;
}

} // namespace sorano
