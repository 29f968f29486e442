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

// Where to break `text`, whose first `fits` characters fit a line: the best break at or before
// that, else the line's end.
qsizetype BreakPoint(const QString& text, qsizetype fits) {
    const qsizetype earliest = std::max<qsizetype>(1, fits / 3);
    const auto lastWhere = [&](auto breaksBefore) -> qsizetype {
        for (qsizetype i = fits; i >= earliest; --i)
            if (i < text.size() && breaksBefore(i))
                return i;
        return -1;
    };
    qsizetype at = lastWhere([&](qsizetype i) { return text[i].isSpace(); });
    if (at < 0) // a building after the block number
        at = lastWhere([&](qsizetype i) {
            return i > 0 && text[i - 1].isDigit() && !IsNumberPart(text[i]) && !text[i].isSpace();
        });
    if (at < 0) // after the city, ward, town, village or county
        at = lastWhere([&](qsizetype i) {
            const QChar before = text[i - 1];
            return i > 0 && (before == u'市' || before == u'区' || before == u'町' || before == u'村' ||
                             before == u'郡');
        });
    return at > 0 ? at : std::max<qsizetype>(1, fits);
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
        lines << rest.left(cut).trimmed();
        rest = rest.mid(cut).trimmed();
    }
    lines << rest;
    while (lines.size() < 3)
        lines << QString();
    return lines;
}

} // namespace sorano
