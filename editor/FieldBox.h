#pragma once

#include "editor/SelectingLineEdit.h"
#include "editor/SlipScreenLayout.h"

namespace sorano {

// A text box of the slip bound to one field of the record: what is typed goes to the record
// (which runs the field rules), what the record holds is shown. The whole text is selected
// when the box gets the focus; Enter asks for the next field. Text that code page 932 cannot
// store is refused where it is typed or pasted, with a short note beside the box.
class FieldBox : public SelectingLineEdit {
    Q_OBJECT

public:
    FieldBox(int field, screen::InputMode mode, QWidget* parent);

    int field() const { return field_; }
    // Shows the record's text without announcing an edit.
    void showText(const QString& text);

signals:
    void edited(int field, const QString& text);
    void enterPressed(int field);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onTextEdited(const QString& text);

    int field_;
    QString accepted_; // the last text the record took
};

// The note shown where a character is refused: the character and its code point, so that it
// can be told even when the font has no picture for it.
QString RefusedCharacterNote(const QString& character);

} // namespace sorano
