#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

// Whether `c` is one of the hyphens, dashes and minus signs people type between digits
// (ASCII, the Unicode dashes, the Mac's −, the full-width －); the long-vowel mark is not.
bool IsDashCharacter(char16_t c);

// Text as searches compare it: full-width letters and digits made plain and half-width kana
// made whole (NFKC), letters in one case, hiragana as katakana, and without blanks or dashes, so that "1000005"
// finds "100-0005", "03-1234-5678" finds "０３−１２３４−５６７８" (a Mac's minus sign
// included) and "山田太郎" finds "山田　太郎". The long-vowel mark ー is kept: it is part of
// a word.
QString SearchKey(const QString& text);

// The words of what a user typed into a search box, each as SearchKey gives it; blanks of
// either width separate them.
QStringList SearchWords(const QString& typed);

// `key` made a literal LIKE pattern that finds it anywhere: % _ and \ escaped with \ (the
// query says ESCAPE '\').
QString LikeAnywhere(const QString& key);

} // namespace sorano
