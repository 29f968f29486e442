/*
 * Gives widgets the program's screen look: a font sized in pixels, a palette-filled background,
 * and a coloured panel title bar.
 */
#include "editor/ScreenStyle.h"

namespace sorano {

QFont ScreenFont(double points, const QString& family) {
    QFont font(family);
    // Points become pixels at 4/3, rounded to nearest and never below 6: 9 pt gives 12 px, 12 pt
    // gives 16 px, 3 pt gives 6 px.
    font.setPixelSize(std::max(6, int(points * 4 / 3 + 0.5)));
    return font;
}

void FillBackground(QWidget* widget, const QColor& background, const QColor& text) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

QLabel* MakePanelTitle(const QString& caption, int width, QWidget* parent) {
    auto* title = new QLabel(caption, parent);
    title->setGeometry(0, 0, width, 48);
    title->setFont(ScreenFont(12));
    FillBackground(title, BarColour, BarText);
    return title;
}

} // namespace sorano
