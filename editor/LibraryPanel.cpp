/*
 * Shows the slip library as a panel for opening or saving. Every action first hands the name box's
 * text to SlipLibrary, lets it do the work, then shows the name it settled on and reads the file
 * list again. Clicking a listed file copies its name into the box; Enter in the box and the
 * confirm button both confirm.
 */
#include "editor/LibraryPanel.h"

#include "assets/ToolbarArtwork.h"
#include "editor/ImageButton.h"
#include "editor/ScreenStyle.h"
#include "editor/SelectingLineEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace sorano {

LibraryPanel::LibraryPanel(SlipLibrary& library, QWidget* parent)
    : QWidget(parent), library_(library) {
    setObjectName(QStringLiteral("PictureMMM"));
    resize(305, 337);
    setAutoFillBackground(true);
    title_ = MakePanelTitle(QStringLiteral("　開く"), 305, this);
    closeImage_ = new ImageButton(ToolbarImage(20, {48, 48}), QStringLiteral("閉じる"), this);
    closeImage_->setObjectName(QStringLiteral("ImageOp20"));
    closeImage_->move(256, 0);

    folderLabel_ = new QLabel(this);
    folderLabel_->setObjectName(QStringLiteral("LabelMMM"));
    folderLabel_->move(24, 56);
    fileList_ = new QListWidget(this);
    fileList_->setObjectName(QStringLiteral("FileMMM"));
    fileList_->setGeometry(24, 72, 193, 198);
    fileList_->setFont(ScreenFont(12));
    delete_ = new QPushButton(QStringLiteral("削除"), this);
    delete_->setObjectName(QStringLiteral("CommandMMM1"));
    delete_->setGeometry(232, 72, 57, 33);
    auto* nameLabel = new QLabel(QStringLiteral("ファイル名"), this);
    nameLabel->move(24, 280);
    nameBox_ = new SelectingLineEdit(this);
    nameBox_->setObjectName(QStringLiteral("TextMMM"));
    nameBox_->setGeometry(24, 296, 193, 20);
    confirm_ = new QPushButton(QStringLiteral("開く"), this);
    confirm_->setObjectName(QStringLiteral("CommandMMM0"));
    confirm_->setGeometry(232, 288, 57, 33);

    connect(fileList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        nameBox_->setText(item->text());
        nameBox_->setFocus();
    });
    connect(nameBox_, &QLineEdit::returnPressed, this, &LibraryPanel::confirm);
    connect(confirm_, &QPushButton::clicked, this, &LibraryPanel::confirm);
    connect(delete_, &QPushButton::clicked, this, &LibraryPanel::remove);
    hide();
}

void LibraryPanel::openIn(SlipLibrary::Mode mode) {
    // The typed name is handed over first, so in open mode the box keeps it; in save mode open()
    // replaces it with the recipient's cleaned name.
    library_.setName(nameBox_->text());
    // When open() fails it has told the user already, and the panel stays as it was.
    if (!library_.open(mode))
        return;
    const bool opening = mode == SlipLibrary::Mode::Open;
    title_->setText(opening ? QStringLiteral("　開く") : QStringLiteral("　保存"));
    confirm_->setText(opening ? QStringLiteral("開く") : QStringLiteral("保存"));
    nameBox_->setText(library_.name());
    folderLabel_->setText(library_.folder());
    folderLabel_->adjustSize();
    refreshFiles();
    move(0, 0);
    show();
    raise();
    nameBox_->setFocus();
}

void LibraryPanel::refreshFiles() {
    fileList_->clear();
    fileList_->addItems(library_.files());
}

void LibraryPanel::confirm() {
    library_.setName(nameBox_->text());
    const SlipLibrary::Outcome outcome = library_.confirm();
    // The name shown is the one the library used, which may have been cleaned.
    nameBox_->setText(library_.name());
    // Only a completed open or save closes the panel; after a failure or an empty name it stays
    // for another try.
    if (outcome == SlipLibrary::Outcome::Done)
        hide();
    // The list is read again so that a newly saved file shows.
    refreshFiles();
}

void LibraryPanel::remove() {
    library_.setName(nameBox_->text());
    // The outcome is not needed here: the library already gave any warning or question, and the
    // list is read again either way.
    library_.remove();
    nameBox_->setText(library_.name());
    refreshFiles();
}

} // namespace sorano
