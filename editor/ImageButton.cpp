/*
 * Makes a picture act as a command button, reporting hovering on entry and on each move, and a
 * release only inside it.
 */
#include "editor/ImageButton.h"

#include <QMouseEvent>

namespace sorano {

ImageButton::ImageButton(const QPixmap& artwork, const QString& toolTip, QWidget* parent)
    : QLabel(parent) {
    setPixmap(artwork);
    setToolTip(toolTip);
    setFixedSize(artwork.size());
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
}

void ImageButton::mouseMoveEvent(QMouseEvent* event) {
    event->accept(); // the surface under it would hide the highlight again
    emit hovered();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the image, after the mouse was dragged off it, emits nothing, so the
    // command can be called off.
    if (rect().contains(event->position().toPoint()))
        emit released(event->button(), event->modifiers());
}

void ImageButton::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit hovered();
}

} // namespace sorano
