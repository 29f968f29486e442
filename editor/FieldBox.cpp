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
    const QList<uint> codes = character.toUcs4();
    const QString code =
        QStringLiteral("%1").arg(codes.isEmpty() ? 0 : codes.first(), 4, 16, QChar(u'0')).toUpper();
    return QStringLiteral("「%1」（U+%2）は入力できない文字です").arg(character, code);
}

void FieldBox::onTextEdited(const QString& text) {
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
