#include "editor/SelectingLineEdit.h"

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

} // namespace sorano
