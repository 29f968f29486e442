#pragma once

#include "core/Dialogs.h"

#include <QList>

// Message boxes answered from a script: every message is kept, and the answers are given in
// order (the default button once the script runs out).
class ScriptedDialogs : public sorano::Dialogs {
public:
    QList<sorano::Message> shown;
    QList<sorano::MessageAnswer> answers;

    sorano::MessageAnswer ask(const sorano::Message& message) override {
        shown.append(message);
        return answers.isEmpty() ? message.defaultButton : answers.takeFirst();
    }
};
