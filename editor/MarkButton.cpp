#include "editor/MarkButton.h"

#include "editor/FittedCaption.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace sorano {

const QColor MarkButton::RestingFace(250, 250, 250);
const QColor MarkButton::PressedFace(40, 40, 40);
const QColor MarkButton::FocusFrame(0, 120, 215);

MarkButton::MarkButton(OptionArray array, int member, QWidget* parent)
    : QToolButton(parent), array_(array), member_(member) {
    setObjectName(QStringLiteral("option%1_%2").arg(OptionArrayIndex(array)).arg(member));
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QToolButton::clicked, this, [this] { emit chosen(array_, member_); });
}

// The first click of a double-click has selected the member already; the second one clears
// it and must not press the button again.
void MarkButton::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    emit cleared(array_, member_);
}

// Space toggles the mark: it presses a mark at rest and clears a pressed one, as a click and a
// double-click do.
void MarkButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        event->accept();
        if (isChecked())
            emit cleared(array_, member_);
        else
            emit chosen(array_, member_);
        return;
    }
    QToolButton::keyPressEvent(event);
}

void MarkButton::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    QToolButton::keyReleaseEvent(event);
}

void MarkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isChecked() || isDown();
    const QRect face = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), pressed ? PressedFace : RestingFace);
    painter.setPen(pressed ? Qt::black : QColor(150, 150, 150));
    painter.drawRect(face);
    QFont font = this->font();
    font.setBold(pressed);
    const QRect captionBox = rect().adjusted(2, 1, -2, -1);
    const FittedCaption caption = FitCaption(text(), font, captionBox.size());
    painter.setFont(caption.font);
    painter.setPen(pressed ? Qt::white : Qt::black);
    painter.drawText(captionBox, Qt::AlignCenter, caption.text);
    if (hasFocus()) { // where the keyboard is: a frame that shows on either face
        QPen frame(FocusFrame, 2);
        painter.setPen(frame);
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

} // namespace sorano
