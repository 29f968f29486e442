#pragma once

#include <QString>

namespace sorano {

// An address as the postal-code search compares it, so that the ways people write one
// address meet: full and half width made one (NFKC: ｶﾅ and カナ, １ and 1), hiragana as
// katakana (まるのうち finds 丸の内 through its reading マルノウチ), the small and plain ケ and
// が as one letter (霞ヶ関, 霞ケ関, 霞が関), の and ノ as one, kanji numerals as Arabic ones
// (一丁目 and 1丁目, 北一条 and 北1条, 二十三 and 23), and without blanks, dashes and the
// long-vowel mark between digits.
QString AddressKey(const QString& text);

// A city name without the district (郡) before it: "和賀郡西和賀町" gives "西和賀町", the way
// people write it; a name without one is returned as it is.
QString WithoutDistrict(const QString& city);

} // namespace sorano
