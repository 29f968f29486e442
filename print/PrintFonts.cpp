/*
 * Maps a font button to a print font name, derives the fixed-pitch font by dropping the full-width
 * Ｐ, and registers IPA substitutes for all four names.
 */
#include "print/PrintFonts.h"

#include <QFont>

namespace sorano {

QString PrintFontName(int fontIndex) {
    // Any index other than 1 gives the Gothic font.
    return fontIndex == 1 ? QStringLiteral("ＭＳ Ｐ明朝") : QStringLiteral("ＭＳ Ｐゴシック");
}

QString FixedPitchFontName(const QString& fontName) {
    QString name = fontName;
    name.remove(u'Ｐ');
    return name;
}

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho"));
}

} // namespace sorano
