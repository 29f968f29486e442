#include "postal/AddressKey.h"

#include "core/SearchText.h"

namespace sorano {

namespace {

int KanjiDigit(QChar c) {
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    return int(digits.indexOf(c));
}

// A run of kanji numerals ("二十三", "百五", "十") as its Arabic digits.
QString ArabicOf(QStringView run) {
    int total = 0;
    int current = 0;
    bool positional = true; // "二〇二五" reads digit by digit
    for (const QChar c : run)
        if (c == u'十' || c == u'百' || c == u'千')
            positional = false;
    if (positional) {
        QString digits;
        for (const QChar c : run)
            digits += QChar(u'0' + KanjiDigit(c));
        return digits;
    }
    for (const QChar c : run) {
        const int digit = KanjiDigit(c);
        if (digit >= 0) {
            current = digit;
            continue;
        }
        const int unit = c == u'十' ? 10 : c == u'百' ? 100 : 1000;
        total += (current == 0 ? 1 : current) * unit;
        current = 0;
    }
    return QString::number(total + current);
}

bool IsKanjiNumeral(QChar c) { return KanjiDigit(c) >= 0 || c == u'十' || c == u'百' || c == u'千'; }

} // namespace

QString AddressKey(const QString& text) {
    const QString normal = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    QString key;
    key.reserve(normal.size());
    for (qsizetype i = 0; i < normal.size(); ++i) {
        QChar c = normal[i];
        if (c.isSpace() || IsDashCharacter(c.unicode()))
            continue;
        if (IsKanjiNumeral(c)) {
            qsizetype end = i;
            while (end < normal.size() && IsKanjiNumeral(normal[end]))
                ++end;
            key += ArabicOf(QStringView(normal).mid(i, end - i));
            i = end - 1;
            continue;
        }
        // The long-vowel mark between digits is a dash typed from a kana keyboard.
        if (c == u'ー' && !key.isEmpty() && key.back().isDigit() && i + 1 < normal.size() && normal[i + 1].isDigit())
            continue;
        char16_t u = c.unicode();
        if (u >= 0x3041 && u <= 0x3096) // hiragana as katakana
            u += 0x60;
        if (u == u'ヶ' || u == u'ガ' || u == u'ヵ')
            u = u'ケ';
        key += QChar(u);
    }
    return key;
}

QString WithoutDistrict(const QString& city) {
    const qsizetype district = city.indexOf(u'郡');
    // "郡山市" is a city, not a district: a district has a name before 郡 and a town after it.
    if (district <= 0 || district + 1 >= city.size())
        return city;
    return city.mid(district + 1);
}

} // namespace sorano
