#include "editor/MarkButton.h"

#include "editor/FittedCaption.h"

#include <QMouseEvent>
#include <QPainter>

namespace sorano {

const QColor MarkButton::RestingFace(250, 250, 250);
const QColor MarkButton::PressedFace(40, 40, 40);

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
}

} // namespace sorano
