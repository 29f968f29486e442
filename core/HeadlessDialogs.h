#pragma once

#include "core/Dialogs.h"

namespace sorano {

// Message boxes for a run without a window: every message is answered with its default
// button and kept as the run's last word; the input box is cancelled.
class HeadlessDialogs : public Dialogs {
public:
    QString lastMessage;

    MessageAnswer ask(const Message& message) override {
        lastMessage = message.text;
        return message.defaultButton;
    }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

} // namespace sorano
