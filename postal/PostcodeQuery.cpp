/*
 * Reads a typed search either as a postal code or as address words, and asks the table
 * accordingly. PostcodeDigits decides the path: any non-empty result means the text was a code,
 * and only 3 to 7 digits reach lookup. Other text goes to search; when that finds no area entry,
 * matchAddress answers, and search's business hits are appended after its results without repeats
 * and within the limit.
 */
#include "postal/PostcodeQuery.h"

#include "core/SearchText.h"
#include "postal/PostcodeTable.h"

#include <QRegularExpression>

#include <algorithm>

namespace sorano {

QString PostcodeDigits(const QString& typed) {
    QString digits;
    for (const QChar c : typed) {
        // Full-width digits map by offset from '０': '３' gives '0' + 3, that is '3'.
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= u'０' && c <= u'９')
            digits += QChar(u'0' + (c.unicode() - u'０'));
        else if (!IsDashCharacter(c.unicode()) && c != u'ー' && c != u'〒' && !c.isSpace())
            return {};
    }
    return digits;
}

QStringList AddressWords(const QString& typed) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    return typed.split(blanks, Qt::SkipEmptyParts);
}

QList<PostcodeEntry> FindPostcodes(const PostcodeTable& table, const QString& typed,
                                   qsizetype limit) {
    const QString digits = PostcodeDigits(typed);
    // Text that reads as digits never falls through to the word search: "12" gives an empty list.
    if (!digits.isEmpty())
        return digits.size() >= 3 && digits.size() <= 7 ? table.lookup(digits, limit)
                                                        : QList<PostcodeEntry>{};
    const QList<PostcodeEntry> found = table.search(AddressWords(typed), limit);
    // Words that name only businesses ("渋谷区道玄坂１丁目" is in their street addresses) may
    // be a whole address: the area it begins with comes first.
    if (std::any_of(found.cbegin(), found.cend(), [](const PostcodeEntry& e) { return !e.isBusiness(); }))
        return found;
    QList<PostcodeEntry> matched = table.matchAddress(typed, limit);
    for (const PostcodeEntry& entry : found)
        if ((limit < 0 || matched.size() < limit) && !matched.contains(entry))
            matched << entry;
    return matched;
}

} // namespace sorano
