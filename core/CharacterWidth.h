#pragma once

#include <QString>

namespace sorano {

// Replaces every full-width character that has a half-width form by that form: full-width
// ASCII and the ideographic space become ASCII, full-width katakana and the Japanese
// punctuation 。「」、・ー゛゜ become half-width katakana, and a voiced or semi-voiced katakana
// (ガ, パ, ヴ) becomes its base letter followed by the half-width voicing mark (ｶﾞ, ﾊﾟ, ｳﾞ). The
// yen sign ￥ becomes "\", the code page's one-byte yen. Everything else is kept.
QString ToHalfWidth(const QString& text);

// The reverse: every character that has a full-width form takes it (ASCII, the blank, and
// half-width katakana, a letter followed by a voicing mark becoming the voiced letter).
QString ToFullWidth(const QString& text);

} // namespace sorano
