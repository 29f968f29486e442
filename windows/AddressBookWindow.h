#pragma once

#include "addressbook/AddressBook.h"
#include "addressbook/ContactColumns.h"
#include "windows/ContactTableModel.h"
#include "core/SlipFolders.h"
#include "postal/PostcodeTable.h"

#include <QHash>
#include <QMainWindow>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTableView;
class QPushButton;

namespace sorano {

class Dialogs;
class Launcher;

// The address book's window: the contacts with a search as you type, the form of the one
// chosen, and the groups with their members. It hands a contact or a group to Sorano.
class AddressBookWindow : public QMainWindow {
    Q_OBJECT

public:
    // The title by which Sorano finds the window.
    static QString Title();

    AddressBookWindow(AddressBook& book, const SlipFolders& folders, Dialogs& dialogs,
                      Launcher& launcher, QWidget* parent = nullptr);

    // The contacts shown, the form and the groups: for tests and pictures.
    QLineEdit* searchBox() const { return search_; }
    // The contacts: a table sorted by furigana (the name where there is none), then name.
    QTableView* contactList() const { return contacts_; }
    const ContactTableModel& contactTable() const { return *contactTable_; }
    // The contact on row `row` of the list made current, as a click does; -1 for none.
    void setCurrentContactRow(int row);
    int currentContactRow() const;
    QListWidget* groupList() const { return groups_; }
    QListWidget* memberList() const { return members_; }
    QLineEdit* formBox(const QString& caption) const { return form_.value(caption); }

    // The operations of the buttons, without their file and name questions.
    void selectContact(qint64 id);
    void selectGroup(const QString& name);
    bool saveForm();
    bool removeSelected();
    bool undoRemove();
    bool sendSelectedToSlip();    // 送り状へ
    bool printSelectedGroup();    // 連続印刷
    void markAllMembers(bool marked); // 全部に印 / 印を外す
    bool renameSelectedGroup();   // 名前を変更 (asks the new name)
    bool removeSelectedGroup();   // グループ削除 (asks first; the contacts stay)
    void importCsv(const QString& path, const QString& groupName,
                   const QHash<QString, ContactField>& chosen);
    // Offers to keep the recipient and sender of the slip Sorano handed over.
    void receiveSlip();

    void refresh();

    // Whether the form holds changes that are not saved yet.
    bool formIsEdited() const;
    // Shows `why` and takes no change: for a book whose server cannot be reached.
    void setReadOnly(const QString& why);
    // The address offered for the postal code typed in the form, as its button says it;
    // hidden when there is none. Pressing it puts the address into 住所1.
    QPushButton* addressOffer() const { return addressOffer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    Contact formContact() const;
    void showContact(const Contact& contact);
    // Before the form shows something else: an edit not saved is saved or dropped as the user
    // says. False when the user chose to go on editing.
    bool settleEdits();
    // Makes the contact current in the list without acting on the change.
    void markCurrent(qint64 id);
    qint64 selectedContactId() const;
    std::optional<ContactGroup> selectedGroup() const;
    void refreshMembers();
    void memberOrderChanged();
    void chooseAndImportCsv();
    void chooseAndExportCsv();
    void newGroup();
    void addToGroup();
    void removeFromGroup();
    void makeOwn();
    bool startSorano();
    void tell(const QString& text);
    void offerAddress();

    AddressBook& book_;
    SlipFolders folders_;
    Dialogs& dialogs_;
    Launcher& launcher_;
    QLineEdit* search_;
    QTableView* contacts_;
    ContactTableModel* contactTable_;
    QListWidget* groups_;
    QListWidget* members_;
    QHash<QString, QLineEdit*> form_;
    QStringList formOrder_;
    QLabel* ownLabel_;
    QPushButton* undo_;
    QPushButton* addressOffer_;
    QString offeredAddress_;
    std::optional<std::optional<PostcodeTable>> postcodes_; // read at the first postal code typed
    qint64 shownId_ = 0;
    int shownVersion_ = 0; // the version of the contact as the form shows it
    bool filling_ = false;
    QString searched_; // the search the list shows
};

} // namespace sorano
