/*
 * Draws a see-through overlay that ANDs a light yellow into the command image under it. It starts
 * hidden and takes no mouse input; cover() lays it on the image and lifts it above.
 */
#include "editor/HoverMask.h"

#include <QPainter>

namespace sorano {

HoverMask::HoverMask(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void HoverMask::cover(const QWidget* image) {
    setGeometry(image->geometry());
    raise();
    show();
}

void HoverMask::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.fillRect(rect(), QColor(255, 255, 128));
}

} // namespace sorano
