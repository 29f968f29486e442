#pragma once

#include "documents/SlipLibrary.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace sorano {

class ImageButton;

// The slip library panel: the folder of the selected kind, its files, a name box, and the
// open or save button and the delete button.
class LibraryPanel : public QWidget {
    Q_OBJECT

public:
    LibraryPanel(SlipLibrary& library, QWidget* parent);

    // Opens the panel in `mode` over the top left corner of the window, when the library is
    // there to be used.
    void openIn(SlipLibrary::Mode mode);

    ImageButton* closeImage() const { return closeImage_; }
    QLabel* title() const { return title_; }
    QLabel* folderLabel() const { return folderLabel_; }
    QListWidget* fileList() const { return fileList_; }
    QLineEdit* nameBox() const { return nameBox_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* deleteButton() const { return delete_; }

private:
    void refreshFiles();
    void confirm();
    void remove();

    SlipLibrary& library_;
    ImageButton* closeImage_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QListWidget* fileList_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QPushButton* delete_ = nullptr;
};

} // namespace sorano
