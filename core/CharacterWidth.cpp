#include "core/CharacterWidth.h"

#include <QHash>

namespace sorano {

namespace {

// Full-width katakana and punctuation in the order of their half-width forms U+FF61..U+FF9F.
constexpr char16_t FullWidthKana[] =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソ"
    u"タチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr char16_t FirstHalfWidthKana = 0xFF61;
constexpr char16_t VoicedMark = 0xFF9E;     // ﾞ
constexpr char16_t SemiVoicedMark = 0xFF9F; // ﾟ

// Voiced katakana and their unvoiced base letters.
constexpr char16_t Voiced[] = u"ガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
constexpr char16_t VoicedBase[] = u"カキクケコサシスセソタチツテトハヒフヘホウ";
constexpr char16_t SemiVoiced[] = u"パピプペポ";
constexpr char16_t SemiVoicedBase[] = u"ハヒフヘホ";

struct HalfWidthTable {
    QHash<char16_t, QString> map;

    HalfWidthTable() {
        for (char16_t c = 0xFF01; c <= 0xFF5E; ++c) // ！ to ～
            map.insert(c, QString(QChar(c - 0xFF01 + 0x21)));
        map.insert(0x3000, QStringLiteral(" "));
        map.insert(0xFFE5, QStringLiteral("\\")); // ￥
        map.insert(0x2019, QStringLiteral("'"));  // ’
        map.insert(0x201D, QStringLiteral("\"")); // ”
        map.insert(0x309B, QString(QChar(VoicedMark)));
        map.insert(0x309C, QString(QChar(SemiVoicedMark)));
        map.insert(0x3099, QString(QChar(VoicedMark)));     // combining voiced mark
        map.insert(0x309A, QString(QChar(SemiVoicedMark))); // combining semi-voiced mark
        for (int i = 0; FullWidthKana[i] != 0; ++i)
            map.insert(FullWidthKana[i], QString(QChar(FirstHalfWidthKana + i)));
        addVoiced(Voiced, VoicedBase, VoicedMark);
        addVoiced(SemiVoiced, SemiVoicedBase, SemiVoicedMark);
    }

    void addVoiced(const char16_t* voiced, const char16_t* base, char16_t mark) {
        for (int i = 0; voiced[i] != 0; ++i)
            map.insert(voiced[i], map.value(base[i]) + QChar(mark));
    }
};

const HalfWidthTable& Table() {
    static const HalfWidthTable table;
    return table;
}

// Half-width forms (one or two characters) back to their full-width characters. The
// backslash is the code page's one-byte yen sign, so it widens to ￥, not to ＼.
struct FullWidthTable {
    QHash<QString, QChar> map;

    FullWidthTable() {
        for (auto it = Table().map.constBegin(); it != Table().map.constEnd(); ++it) {
            const char16_t full = it.key();
            if (full == 0x3099 || full == 0x309A || full == 0xFF3C || full == 0x2019 ||
                full == 0x201D)
                continue; // combining marks and look-alikes do not come back
            map.insert(it.value(), QChar(full));
        }
    }
};

const FullWidthTable& ReverseTable() {
    static const FullWidthTable table;
    return table;
}

} // namespace

QString ToHalfWidth(const QString& text) {
    const auto& map = Table().map;
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const auto found = map.constFind(c.unicode());
        if (found == map.constEnd())
            result += c;
        else
            result += *found;
    }
    return result;
}

QString ToFullWidth(const QString& text) {
    const auto& map = ReverseTable().map;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (i + 1 < text.size()) {
            const auto pair = map.constFind(text.mid(i, 2)); // a letter with its voicing mark
            if (pair != map.constEnd()) {
                result += *pair;
                i += 2;
                continue;
            }
        }
        const auto single = map.constFind(QString(text[i]));
        result += single == map.constEnd() ? text[i] : *single;
        ++i;
    }
    return result;
}

} // namespace sorano
