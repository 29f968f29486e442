#pragma once

#include <QString>

namespace sorano {

enum class SendOutcome { Handled, NoWindow, NotAnswered, Refused };

// Sends one remote key message to the window of `title` and waits until it has been handled,
// at most `timeoutMs`. NoWindow when no window of that title receives, as when the companion
// has not opened its window yet; nothing is reported to the user either way.
SendOutcome SendRemoteKey(const QString& title, const QString& text, int timeoutMs = 60000);

} // namespace sorano
