#pragma once

#include "core/Dialogs.h"

class QWidget;

namespace sorano {

// Message boxes shown with QMessageBox, modal to the main window.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer ask(const Message& message) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    bool printDespite(const QList<SlipProblem>& problems, int& chosen) override;

private:
    QWidget* parent_;
};

} // namespace sorano
