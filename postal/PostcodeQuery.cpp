#include "postal/PostcodeQuery.h"

#include "postal/PostcodeTable.h"

#include <QRegularExpression>

namespace sorano {

QString PostcodeDigits(const QString& typed) {
    QString digits;
    for (const QChar c : typed) {
        if (c >= u'0' && c <= u'9')
            digits += c;
        else if (c >= u'０' && c <= u'９')
            digits += QChar(u'0' + (c.unicode() - u'０'));
        else if (c != u'-' && c != u'－' && c != u'ー' && c != u'‐' && c != u'〒' && !c.isSpace())
            return {};
    }
    return digits;
}

QStringList AddressWords(const QString& typed) {
    QStringList words;
    static const QRegularExpression blanks(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    for (const QString& word : typed.split(blanks, Qt::SkipEmptyParts)) {
        // The table writes katakana full-width and keeps its own digits: NFKC would also turn
        // the full-width digits of names such as "北１条" half-width, so only kana are widened.
        QString wide;
        for (const QChar c : word)
            wide += (c >= QChar(0xFF61) && c <= QChar(0xFF9F)) ? QString(c).normalized(QString::NormalizationForm_KC)
                                                               : QString(c);
        words << wide.normalized(QString::NormalizationForm_C);
    }
    return words;
}

QList<PostcodeEntry> FindPostcodes(const PostcodeTable& table, const QString& typed,
                                   qsizetype limit) {
    const QString digits = PostcodeDigits(typed);
    if (!digits.isEmpty())
        return digits.size() >= 3 && digits.size() <= 7 ? table.lookup(digits, limit)
                                                        : QList<PostcodeEntry>{};
    return table.search(AddressWords(typed), limit);
}

} // namespace sorano
