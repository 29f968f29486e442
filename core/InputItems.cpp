/*
 * Reads items with one position moving forward through the text. Each pass of the loop reads one
 * item, either quoted or plain, and then steps over one separator. Once the text is used up, the
 * position stays at its end and every further item is empty. For example, `a, "b,c" x\r\nd` with
 * count 4 gives "a", "b,c", "d", "".
 */
#include "core/InputItems.h"

namespace sorano {

namespace {

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}
bool IsLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}

// Steps over the separator at `pos`: a comma, or a line end (CR LF counting as one).
qsizetype SkipSeparator(const QString& text, qsizetype pos) {
    if (pos >= text.size())
        return pos;
    // A lone CR or a lone LF also counts as one separator. Two line ends in a row therefore give
    // an empty item between them.
    if (text[pos] == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n')
        return pos + 2;
    return pos + 1;
}

} // namespace

QStringList ReadInputItems(const QString& text, int count) {
    QStringList items;
    qsizetype pos = 0;
    while (items.size() < count) {
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        QString item;
        if (pos < text.size() && text[pos] == u'"') {
            // A quote that is never closed takes the rest of the text as its item.
            const qsizetype close = text.indexOf(u'"', pos + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            item = text.mid(pos + 1, end - pos - 1);
            pos = close < 0 ? text.size() : close + 1;
            while (pos < text.size() && text[pos] != u',' && !IsLineEnd(text[pos]))
                ++pos;
        } else {
            const qsizetype start = pos;
            while (pos < text.size() && text[pos] != u',' && !IsLineEnd(text[pos]))
                ++pos;
            qsizetype end = pos;
            // Only plain items lose their trailing blanks; a quoted item keeps its inner blanks.
            while (end > start && IsBlank(text[end - 1]))
                --end;
            item = text.mid(start, end - start);
        }
        items.append(item);
        pos = SkipSeparator(text, pos);
    }
    return items;
}

} // namespace sorano
