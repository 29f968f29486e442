#pragma once

#include <QLineEdit>

namespace sorano {

// A text box whose whole text is selected when it gets the focus, so that typing replaces it
// (the copies box, the print offsets, the library's name box), and that shows the start of
// its text when it loses the focus.
class SelectingLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Puts the caret after the last character, and keeps it there: a selection still to come
    // from the focus just gained is called off.
    void placeCaretAtEnd();

protected:
    void focusInEvent(QFocusEvent* event) override;
    // A text longer than its box shows its start again once the box is left: "東京都…", not
    // "…丸の内一丁目".
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool selectionPending_ = false;
};

} // namespace sorano
