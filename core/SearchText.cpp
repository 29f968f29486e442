#include "core/SearchText.h"

namespace sorano {

bool IsDashCharacter(char16_t c) {
    switch (c) {
    case u'-':      // hyphen-minus
    case u'\u2010': // hyphen
    case u'\u2011': // non-breaking hyphen
    case u'\u2012': // figure dash
    case u'\u2013': // en dash
    case u'\u2014': // em dash
    case u'\u2015': // horizontal bar, the usual 全角 dash of Japanese input
    case u'\u2212': // minus sign
    case u'\uFE63': // small hyphen-minus
    case u'\uFF0D': // full-width hyphen-minus
        return true;
    default:
        return false;
    }
}

QString SearchKey(const QString& text) {
    const QString normal = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString key;
    key.reserve(normal.size());
    for (const QChar c : normal) {
        if (c.isSpace() || IsDashCharacter(c.unicode()))
            continue;
        // Hiragana as katakana: やまだ finds ヤマダ.
        key += c.unicode() >= 0x3041 && c.unicode() <= 0x3096 ? QChar(c.unicode() + 0x60) : c;
    }
    return key;
}

QStringList SearchWords(const QString& typed) {
    QStringList words;
    QString word;
    const auto endWord = [&] {
        const QString key = SearchKey(word);
        if (!key.isEmpty())
            words << key;
        word.clear();
    };
    for (const QChar c : typed) {
        if (c.isSpace())
            endWord();
        else
            word += c;
    }
    endWord();
    return words;
}

QString LikeAnywhere(const QString& key) {
    QString pattern = QStringLiteral("%");
    for (const QChar c : key) {
        if (c == u'%' || c == u'_' || c == u'\\')
            pattern += u'\\';
        pattern += c;
    }
    return pattern + u'%';
}

} // namespace sorano
