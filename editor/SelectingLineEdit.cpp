#include "editor/SelectingLineEdit.h"

#include <QFocusEvent>
#include <QTimer>

namespace sorano {

void SelectingLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the focus has settled, so that a mouse click does not undo the selection.
    selectionPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (selectionPending_)
            selectAll();
        selectionPending_ = false;
    });
}

void SelectingLineEdit::placeCaretAtEnd() {
    selectionPending_ = false;
    end(false);
}

void SelectingLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    selectionPending_ = false;
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        setCursorPosition(0);
}

} // namespace sorano
