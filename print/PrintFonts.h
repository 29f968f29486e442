#pragma once

#include <QString>

namespace sorano {

// The print font of each font button: "ＭＳ Ｐゴシック" (0) and "ＭＳ Ｐ明朝" (1). The names are
// kept as the slip files and the companions know them and served by installed fonts.
QString PrintFontName(int fontIndex);

// The fixed-pitch font of the number columns: the font name without its full-width "Ｐ"
// ("ＭＳ Ｐ明朝" gives "ＭＳ 明朝").
QString FixedPitchFontName(const QString& fontName);

// Serves the print font names by the IPA fonts: ＭＳ Ｐゴシック by IPAPGothic, ＭＳ ゴシック by
// IPAGothic, ＭＳ Ｐ明朝 by IPAPMincho, ＭＳ 明朝 by IPAMincho. Call once the application exists.
void InstallFontSubstitutes();

} // namespace sorano
