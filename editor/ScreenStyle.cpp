#include "editor/ScreenStyle.h"

namespace sorano {

QFont ScreenFont(double points, const QString& family) {
    QFont font(family);
    font.setPixelSize(std::max(6, int(points * 4 / 3 + 0.5)));
    return font;
}

QLabel* MakePanelTitle(const QString& caption, int width, QWidget* parent) {
    auto* title = new QLabel(caption, parent);
    title->setGeometry(0, 0, width, 48);
    title->setFont(ScreenFont(12));
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, QColor(64, 64, 64));
    palette.setColor(QPalette::WindowText, QColor(192, 255, 192));
    title->setPalette(palette);
    return title;
}

} // namespace sorano
