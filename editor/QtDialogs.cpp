/*
 * Implements the program's Dialogs interface with Qt widgets: message boxes, a list of slip
 * problems to confirm before printing, and a one-line text prompt. Three helpers turn the
 * interface's icon, answer and button-set values into QMessageBox values. ask maps the pressed
 * button back to an answer. Each dialog is modal to the widget given at construction or by
 * setParent.
 */
#include "editor/QtDialogs.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

#include <algorithm>

namespace sorano {

namespace {

QMessageBox::Icon IconOf(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    // None, and any value outside the enum, gives a box with no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ButtonOf(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    // An answer outside the enum falls back to Ok as the default button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
    // SaveDiscardCancel reuses Yes, No and Cancel, and ask relabels them 保存, 破棄 and キャンセル. So for
    // this set, Yes means save and No means discard.
    case MessageButtons::SaveDiscardCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

} // namespace

MessageAnswer QtDialogs::ask(const Message& message) {
    QMessageBox box(IconOf(message.icon), message.title, message.text, ButtonsOf(message.buttons),
                    parent_);
    box.setDefaultButton(ButtonOf(message.defaultButton));
    if (message.buttons == MessageButtons::SaveDiscardCancel) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("保存(&S)"));
        box.button(QMessageBox::No)->setText(QStringLiteral("破棄(&D)"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    }
    // The message's own line breaks are the only ones: the box grows to its longest line (the
    // toolkit would wrap lines beyond half the screen or 500 pixels).
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        int widest = 0;
        for (const QString& line : message.text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        // Example: if the longest line measures 380 pixels, the label gets a minimum width of 384.
        label->setMinimumWidth(widest + 4);
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        // Cancel and any other result come back as Cancel, except in a Yes/No box, which has no
        // Cancel and reports No.
        return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

bool QtDialogs::printDespite(const QList<SlipProblem>& problems, int& chosen) {
    // chosen stays -1 unless a problem line is clicked. It then holds that line's row, which is
    // the problem's index in the list, and the function returns false.
    chosen = -1;
    QDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("ProblemList"));
    dialog.setWindowTitle(QStringLiteral("印刷の前に"));
    auto* heading = new QLabel(
        QStringLiteral("この伝票には次の点があります。印刷しますか？\n項目をクリックするとその欄に戻ります。"),
        &dialog);
    auto* list = new QListWidget(&dialog);
    for (const SlipProblem& problem : problems)
        list->addItem(problem.item + QStringLiteral("：") + problem.problem);
    QObject::connect(list, &QListWidget::itemClicked, &dialog, [&](QListWidgetItem* item) {
        chosen = list->row(item);
        // Clicking an item rejects the dialog rather than accepting it, so going back to a field
        // never prints.
        dialog.reject();
    });
    auto* print = new QPushButton(QStringLiteral("印刷する"), &dialog);
    auto* back = new QPushButton(QStringLiteral("戻る"), &dialog);
    // 戻る is the default button, so Enter declines printing.
    back->setDefault(true);
    QObject::connect(print, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(back, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(back);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(heading);
    layout->addWidget(list);
    layout->addLayout(buttons);
    dialog.resize(520, 300);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QString> QtDialogs::input(const QString& prompt, const QString& title,
                                        const QString& defaultText) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent_, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled prompt gives no value, while an accepted empty text gives an empty string.
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace sorano
