#include "editor/SelectingLineEdit.h"

#include <QTimer>

namespace sorano {

void SelectingLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After the focus has settled, so that a mouse click does not undo the selection.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

} // namespace sorano
