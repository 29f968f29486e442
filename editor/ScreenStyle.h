#pragma once

#include <QLabel>

namespace sorano {

// A panel's title bar: bar colour, light green text, 12 pt, a full-width blank in front.
QLabel* MakePanelTitle(const QString& caption, int width, QWidget* parent);

// Fills a widget's background with a colour (and sets its text colour).
void FillBackground(QWidget* widget, const QColor& background, const QColor& text = Qt::black);

// The screen font "ＭＳ Ｐゴシック" at a size in points (4/3 pixel per point on the design
// screen).
QFont ScreenFont(double points, const QString& family = QStringLiteral("ＭＳ Ｐゴシック"));

} // namespace sorano
