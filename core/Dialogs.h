#pragma once

#include "core/SlipChecks.h"

#include <QList>
#include <QString>

#include <optional>

namespace sorano {

enum class MessageIcon { None, Information, Warning, Critical, Question };
// SaveDiscardCancel shows 保存, 破棄 and キャンセル, answered as Yes, No and Cancel.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, SaveDiscardCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// A message box: its icon, buttons, the button that Enter presses, title and text.
struct Message {
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
    QString title;
    QString text;
};

// Message boxes and the input box, shown by the window and answered by a script in tests.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows a modal message box and returns the button pressed (the window's close box
    // answers Cancel, or No where there is no Cancel).
    virtual MessageAnswer ask(const Message& message) = 0;
    // Shows the input box; the text typed, or nothing when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText) = 0;
    // Shows what was found wrong with a slip before printing, with 印刷する and 戻る. True to
    // print all the same; on 戻る, `chosen` is the problem the user picked to mend, or -1.
    virtual bool printDespite(const QList<SlipProblem>& problems, int& chosen) {
        (void)problems;
        chosen = -1;
        return true;
    }
};

// A warning with an OK button, the form of most of the program's problem reports.
inline Message Warning(const QString& title, const QString& text) {
    return {MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok, title, text};
}

} // namespace sorano
