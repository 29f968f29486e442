#pragma once

#include "core/Dialogs.h"

#include <QEventLoop>
#include <QList>
#include <QStringList>
#include <QTimer>

// Message boxes answered from a script: every message is kept, and the answers are given in
// order (the default button once the script runs out).
class ScriptedDialogs : public sorano::Dialogs {
public:
    QList<sorano::Message> shown;
    QList<sorano::MessageAnswer> answers;
    QList<std::optional<QString>> inputs; // answers of the input box, in order (Cancel: nothing)
    QStringList prompts;
    // How long a message stays open before it is answered; the events go on meanwhile, as
    // under a real message box.
    int answerAfterMs = 0;

    sorano::MessageAnswer ask(const sorano::Message& message) override {
        shown.append(message);
        if (answerAfterMs > 0) {
            QEventLoop open;
            QTimer::singleShot(answerAfterMs, &open, &QEventLoop::quit);
            open.exec();
        }
        return answers.isEmpty() ? message.defaultButton : answers.takeFirst();
    }

    QList<QList<sorano::SlipProblem>> problemLists; // each list of problems shown
    bool printDespiteProblems = true;                 // the answer: 印刷する or 戻る
    int problemChosen = -1;                           // on 戻る, the problem clicked

    bool printDespite(const QList<sorano::SlipProblem>& problems, int& chosen) override {
        problemLists.append(problems);
        chosen = printDespiteProblems ? -1 : problemChosen;
        return printDespiteProblems;
    }

    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override {
        prompts.append(prompt + u'|' + title);
        return inputs.isEmpty() ? std::optional<QString>(defaultText) : inputs.takeFirst();
    }
};
