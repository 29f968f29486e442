#include "editor/FieldBox.h"

#include "core/Cp932Text.h"

#include <QKeyEvent>
#include <QToolTip>

namespace sorano {

FieldBox::FieldBox(int field, screen::InputMode mode, QWidget* parent)
    : SelectingLineEdit(parent), field_(field) {
    setObjectName(QStringLiteral("field%1").arg(field));
    if (mode == screen::InputMode::Narrow) {
        setAttribute(Qt::WA_InputMethodEnabled, false);
        setInputMethodHints(Qt::ImhLatinOnly);
    }
    connect(this, &QLineEdit::textEdited, this, &FieldBox::onTextEdited);
}

void FieldBox::showText(const QString& text) {
    accepted_ = text;
    if (QLineEdit::text() != text) {
        const int cursor = cursorPosition();
        setText(text);
        setCursorPosition(std::min<int>(cursor, int(text.size())));
    }
}

QString RefusedCharacterNote(const QString& character) {
    return CharacterWithCodePoint(character) + QStringLiteral("は入力できない文字です");
}

void FieldBox::onTextEdited(const QString& typed) {
    // A paste from a Mac or a web page brings look-alikes (−, 〜, —) that the slip writes as
    // their code page 932 twins.
    const QString text = WithCp932Twins(typed);
    if (text != typed) {
        const int cursor = cursorPosition();
        setText(text);
        setCursorPosition(cursor);
    }
    const QString unstorable = FirstUnstorableCharacter(text);
    if (!unstorable.isEmpty()) {
        const int cursor = cursorPosition() - int(text.size() - accepted_.size());
        setText(accepted_);
        setCursorPosition(std::max(0, cursor));
        QToolTip::showText(mapToGlobal(QPoint(0, height())), RefusedCharacterNote(unstorable),
                           this);
        return;
    }
    // A line break typed or pasted here is this platform's LF; the slip's rule removes the
    // CR LF pairs of its own platform, so the break is handed over in that form.
    QString slipText = text;
    slipText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    slipText.replace(u'\n', QStringLiteral("\r\n"));
    emit edited(field_, slipText);
}

void FieldBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed(field_);
        return;
    }
    SelectingLineEdit::keyPressEvent(event);
}

} // namespace sorano
