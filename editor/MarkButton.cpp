#include "editor/MarkButton.h"

#include <QMouseEvent>

namespace sorano {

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

} // namespace sorano
