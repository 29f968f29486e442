#pragma once

#include <QLineEdit>

namespace sorano {

// A text box whose whole text is selected when it gets the focus, so that typing replaces it
// (the copies box, the print offsets, the library's name box).
class SelectingLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Puts the caret after the last character, and keeps it there: a selection still to come
    // from the focus just gained is called off.
    void placeCaretAtEnd();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    bool selectionPending_ = false;
};

} // namespace sorano
