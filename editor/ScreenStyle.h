#pragma once

#include <QColor>
#include <QLabel>

namespace sorano {

// The window's colours: the light green window, the dark bars with light green text, the
// slip's shadow.
inline const QColor WindowBackground(192, 255, 192);
inline const QColor BarColour(64, 64, 64);
inline const QColor BarText(192, 255, 192);
inline const QColor ShadowColour(0, 128, 128);

// A panel's title bar: bar colour, light green text, 12 pt, a full-width blank in front.
QLabel* MakePanelTitle(const QString& caption, int width, QWidget* parent);

// Fills a widget's background with a colour (and sets its text colour).
void FillBackground(QWidget* widget, const QColor& background, const QColor& text = Qt::black);

// The screen font "ＭＳ Ｐゴシック" at a size in points (4/3 pixel per point on the design
// screen).
QFont ScreenFont(double points, const QString& family = QStringLiteral("ＭＳ Ｐゴシック"));

} // namespace sorano
