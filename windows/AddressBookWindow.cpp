/*
 * A main window for editing an address book: a contact table filtered by a search box, a form of
 * nine boxes, and a group list whose members can be checked, reordered, printed in a run or handed
 * to the slip program. refresh() pulls contacts, groups and members from the book into the
 * widgets, and showContact() puts one contact into the form while recording its id and version in
 * shownId_ and shownVersion_. Every action that would replace the form first calls settleEdits(),
 * which asks whether to save, discard or cancel unsaved changes. While widgets are being refilled,
 * filling_ is true, so their change signals neither write back to the book nor load another
 * contact. Saving normalizes the text and uses the shown version to catch changes made elsewhere
 * in the meantime.
 */
#include "windows/AddressBookWindow.h"

#include "addressbook/AddressBookHandoff.h"
#include "addressbook/ContactCsv.h"
#include "addressbook/ReceivedSlip.h"
#include "postal/PostcodeAddressCheck.h"
#include "postal/PostcodeQuery.h"
#include "postal/PostcodeTable.h"
#include "core/Dialogs.h"
#include "core/Launcher.h"
#include "windows/CsvMappingDialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QItemSelectionModel>
#include <QTableView>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace sorano {

namespace {

// The title of every message box this window raises.
const QString Name = QStringLiteral("住所録");
// Contact and group ids go in this role on list items. Group items also keep their name in IdRole
// + 1, which is how a group is found again after the list is rebuilt.
constexpr int IdRole = Qt::UserRole;

// Creates a button owned by parent and appends it to layout.
QPushButton* Button(const QString& caption, QWidget* parent, QLayout* layout) {
    auto* button = new QPushButton(caption, parent);
    layout->addWidget(button);
    return button;
}


// A member of a group on one line: name, postal code and address.
QString ContactLine(const Contact& c) {
    // The postal part is left out when the code is empty, and the book's own contact gets a
    // leading star.
    QString line = c.name;
    if (!c.postalCode.isEmpty())
        line += QStringLiteral("　〒") + c.postalCode;
    line += QStringLiteral("　") + c.address1 + c.address2;
    return OneLine(c.own ? QStringLiteral("★ ") + line : line);
}

} // namespace

QString AddressBookWindow::Title() { return QStringLiteral("Memora[Pipitworksアプリ]"); }

// Builds three splitter panes (contacts, form, groups), then wires the signals, and finally fills
// everything once with refresh() and puts the focus on the search box.
AddressBookWindow::AddressBookWindow(AddressBook& book, const SlipFolders& folders,
                                     Dialogs& dialogs, Launcher& launcher, QWidget* parent)
    : QMainWindow(parent), book_(book), folders_(folders), dialogs_(dialogs), launcher_(launcher),
      search_(new QLineEdit), contacts_(new QTableView), contactTable_(new ContactTableModel(this)),
      groups_(new QListWidget),
      members_(new QListWidget), ownLabel_(new QLabel), undo_(nullptr) {
    setWindowTitle(Title());
    auto* splitter = new QSplitter(this);

    // The contacts and the search.
    auto* listSide = new QWidget(splitter);
    auto* listLayout = new QVBoxLayout(listSide);
    auto* searchLabel = new QLabel(QStringLiteral("検索(&F):"), listSide);
    searchLabel->setBuddy(search_);
    search_->setPlaceholderText(QStringLiteral("名前・フリガナ・住所・電話番号"));
    search_->setClearButtonEnabled(true);
    listLayout->addWidget(searchLabel);
    listLayout->addWidget(search_);
    contacts_->setModel(contactTable_);
    contacts_->setSelectionBehavior(QAbstractItemView::SelectRows);
    contacts_->setSelectionMode(QAbstractItemView::SingleSelection);
    contacts_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    contacts_->setWordWrap(false);
    contacts_->verticalHeader()->hide();
    contacts_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 pixels.
    contacts_->verticalHeader()->setDefaultSectionSize(contacts_->fontMetrics().height() + 6);
    contacts_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    contacts_->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [column, width] : {std::pair{0, 110}, {1, 110}, {2, 72}, {3, 220}, {4, 100}})
        contacts_->setColumnWidth(column, width);
    listLayout->addWidget(contacts_, 1);
    listLayout->addWidget(ownLabel_);

    // The form.
    auto* formSide = new QGroupBox(QStringLiteral("宛先"), splitter);
    auto* formLayout = new QVBoxLayout(formSide);
    auto* form = new QFormLayout;
    // The order of the form rows. showContact fills the boxes by index in this order, so its value
    // list must follow the same sequence.
    formOrder_ = {QStringLiteral("氏名"), QStringLiteral("フリガナ"), QStringLiteral("会社名"),
                  QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("住所2"),
                  QStringLiteral("住所3"), QStringLiteral("電話番号"), QStringLiteral("備考")};
    for (const QString& caption : formOrder_) {
        auto* box = new QLineEdit(formSide);
        // Each box sends its key presses through eventFilter, which handles Enter.
        box->installEventFilter(this);
        form->addRow(caption, box);
        form_.insert(caption, box);
    }
    form_.value(QStringLiteral("郵便番号"))->setInputMethodHints(Qt::ImhPreferNumbers);
    addressOffer_ = new QPushButton(formSide);
    addressOffer_->setVisible(false);
    // Rows 0 to 3 already exist, so inserting at the index of "住所1" (4) puts the offer button
    // directly above that box and pushes it down one row.
    form->insertRow(formOrder_.indexOf(QStringLiteral("住所1")), QString(), addressOffer_);
    // textEdited fires only on typing, so showContact's setText never raises an offer.
    connect(form_.value(QStringLiteral("郵便番号")), &QLineEdit::textEdited, this, &AddressBookWindow::offerAddress);
    // Accepting the offer fills 住所1, puts the cursor at the end of the text, and hides the button.
    connect(addressOffer_, &QPushButton::clicked, this, [this] {
        QLineEdit* address = form_.value(QStringLiteral("住所1"));
        address->setText(offeredAddress_);
        address->setFocus();
        address->end(false);
        addressOffer_->setVisible(false);
    });
    form_.value(QStringLiteral("電話番号"))->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    formLayout->addLayout(form);
    auto* formButtons = new QGridLayout;
    auto* row1 = new QHBoxLayout;
    auto* row2 = new QHBoxLayout;
    QPushButton* add = Button(QStringLiteral("新規(&N)"), formSide, row1);
    QPushButton* save = Button(QStringLiteral("保存(&S)"), formSide, row1);
    QPushButton* remove = Button(QStringLiteral("削除(&D)"), formSide, row1);
    undo_ = Button(QStringLiteral("削除を元に戻す(&Z)"), formSide, row1);
    QPushButton* own = Button(QStringLiteral("自分の住所にする"), formSide, row2);
    QPushButton* toSlip = Button(QStringLiteral("送り状へ(&P)"), formSide, row2);
    formButtons->addLayout(row1, 0, 0);
    formButtons->addLayout(row2, 1, 0);
    formLayout->addLayout(formButtons);
    formLayout->addStretch(1);

    // The groups.
    auto* groupSide = new QGroupBox(QStringLiteral("グループ"), splitter);
    auto* groupLayout = new QVBoxLayout(groupSide);
    groupLayout->addWidget(groups_, 1);
    auto* groupButtons = new QHBoxLayout;
    QPushButton* newGroup = Button(QStringLiteral("グループ作成"), groupSide, groupButtons);
    QPushButton* addToGroup = Button(QStringLiteral("グループへ追加"), groupSide, groupButtons);
    QPushButton* renameGroup = Button(QStringLiteral("名前を変更"), groupSide, groupButtons);
    QPushButton* removeGroup = Button(QStringLiteral("グループ削除"), groupSide, groupButtons);
    groupLayout->addLayout(groupButtons);
    groupLayout->addWidget(new QLabel(QStringLiteral("メンバー（チェック＝印刷する、ドラッグで並べ替え）"), groupSide));
    members_->setDragDropMode(QAbstractItemView::InternalMove);
    members_->setDefaultDropAction(Qt::MoveAction);
    groupLayout->addWidget(members_, 2);
    auto* memberButtons = new QHBoxLayout;
    QPushButton* print = Button(QStringLiteral("連続印刷(&G)"), groupSide, memberButtons);
    QPushButton* leave = Button(QStringLiteral("グループから外す"), groupSide, memberButtons);
    QPushButton* markAll = Button(QStringLiteral("全部に印"), groupSide, memberButtons);
    QPushButton* unmarkAll = Button(QStringLiteral("印を外す"), groupSide, memberButtons);
    groupLayout->addLayout(memberButtons);
    auto* csvButtons = new QHBoxLayout;
    QPushButton* importCsv = Button(QStringLiteral("CSV 取り込み(&I)…"), groupSide, csvButtons);
    QPushButton* exportCsv = Button(QStringLiteral("CSV 書き出し(&E)…"), groupSide, csvButtons);
    groupLayout->addLayout(csvButtons);

    splitter->setStretchFactor(0, 5);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 3);
    setCentralWidget(splitter);
    resize(1320, 600);
    splitter->setSizes({560, 360, 400});

    // A search change first settles the form. On cancel, the last accepted text in searched_ is
    // restored with signals blocked, so this handler does not run again.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!settleEdits()) {
            const QSignalBlocker quiet(search_);
            search_->setText(searched_);
            return;
        }
        searched_ = text;
        refresh();
    });
    // A row change is ignored while filling_ is set or when it lands on the contact already shown.
    // If the user cancels the save question, the selection goes back to the shown contact;
    // markCurrent sets filling_, so this handler does not reenter.
    connect(contacts_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
        if (filling_ || !current.isValid())
            return;
        const qint64 wanted = contactTable_->contactAt(current.row()).id;
        if (wanted == shownId_)
            return;
        if (!settleEdits()) {
            markCurrent(shownId_);
            return;
        }
        if (const std::optional<Contact> c = book_.contact(wanted))
            showContact(*c);
        markCurrent(wanted);
    });
    // Activating a row moves the focus to the first form box.
    connect(contacts_, &QTableView::activated, this, [this] { form_.value(formOrder_.first())->setFocus(); });
    // "New" clears the selection and shows an empty contact with id 0, so the next save adds a
    // contact rather than updating one.
    connect(add, &QPushButton::clicked, this, [this] {
        if (!settleEdits())
            return;
        markCurrent(0);
        showContact(Contact{});
        form_.value(formOrder_.first())->setFocus();
    });
    connect(save, &QPushButton::clicked, this, &AddressBookWindow::saveForm);
    connect(remove, &QPushButton::clicked, this, &AddressBookWindow::removeSelected);
    connect(undo_, &QPushButton::clicked, this, &AddressBookWindow::undoRemove);
    connect(own, &QPushButton::clicked, this, &AddressBookWindow::makeOwn);
    connect(toSlip, &QPushButton::clicked, this, &AddressBookWindow::sendSelectedToSlip);
    connect(groups_, &QListWidget::currentItemChanged, this, &AddressBookWindow::refreshMembers);
    connect(newGroup, &QPushButton::clicked, this, &AddressBookWindow::newGroup);
    connect(addToGroup, &QPushButton::clicked, this, &AddressBookWindow::addToGroup);
    connect(leave, &QPushButton::clicked, this, &AddressBookWindow::removeFromGroup);
    connect(markAll, &QPushButton::clicked, this, [this] { markAllMembers(true); });
    connect(unmarkAll, &QPushButton::clicked, this, [this] { markAllMembers(false); });
    connect(renameGroup, &QPushButton::clicked, this, &AddressBookWindow::renameSelectedGroup);
    connect(removeGroup, &QPushButton::clicked, this, &AddressBookWindow::removeSelectedGroup);
    connect(print, &QPushButton::clicked, this, &AddressBookWindow::printSelectedGroup);
    connect(importCsv, &QPushButton::clicked, this, &AddressBookWindow::chooseAndImportCsv);
    connect(exportCsv, &QPushButton::clicked, this, &AddressBookWindow::chooseAndExportCsv);
    // itemChanged also fires while refreshMembers builds and checks items. filling_ keeps those
    // calls from writing marks back to the book.
    connect(members_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const std::optional<ContactGroup> group = selectedGroup();
        if (!filling_ && group)
            book_.setMarked(group->id, item->data(IdRole).toLongLong(), item->checkState() == Qt::Checked);
    });
    // A drag that reorders members is saved as the new order right away.
    connect(members_->model(), &QAbstractItemModel::rowsMoved, this, &AddressBookWindow::memberOrderChanged);
    refresh();
    search_->setFocus();
}

// An information box with only OK.
void AddressBookWindow::tell(const QString& text) {
    dialogs_.ask({MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, Name, text});
}

// Reselects the selected contact, or else the one shown in the form, after the table gets a new
// paged source for the current search. filling_ keeps that reselection from reloading the form.
// The group list is rebuilt with signals blocked and the group is reselected by name, so
// refreshMembers runs once, explicitly.
void AddressBookWindow::refresh() {
    const qint64 current = selectedContactId() ? selectedContactId() : shownId_;
    filling_ = true;
    const QString search = search_->text();
    contactTable_->setSource(
        [this, search](int limit, int offset) { return book_.contacts(search, limit, offset); });
    setCurrentContactRow(current != 0 ? contactTable_->fetchRowOf(current) : -1);
    filling_ = false;
    const std::optional<Contact> own = book_.ownContact();
    ownLabel_->setText(own ? QStringLiteral("自分の住所（ご依頼主）: %1").arg(own->name)
                           : QStringLiteral("自分の住所（ご依頼主）がまだ決まっていません"));
    const QString group = groups_->currentItem() ? groups_->currentItem()->data(IdRole + 1).toString() : QString();
    groups_->blockSignals(true);
    groups_->clear();
    for (const ContactGroup& g : book_.groups()) {
        auto* item = new QListWidgetItem(QStringLiteral("%1（Gro%2）").arg(g.name).arg(g.number), groups_);
        item->setData(IdRole, g.id);
        item->setData(IdRole + 1, g.name);
        if (g.name == group)
            groups_->setCurrentItem(item);
    }
    groups_->blockSignals(false);
    refreshMembers();
    undo_->setEnabled(book_.canUndoRemove());
}

// Members are checkable and draggable but not drop targets, so an internal move drops between
// items rather than onto one.
void AddressBookWindow::refreshMembers() {
    filling_ = true;
    members_->clear();
    if (const std::optional<ContactGroup> group = selectedGroup()) {
        for (const GroupMember& m : book_.members(group->id)) {
            auto* item = new QListWidgetItem(ContactLine(m.contact), members_);
            item->setData(IdRole, m.contact.id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
            item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
            item->setCheckState(m.marked ? Qt::Checked : Qt::Unchecked);
        }
    }
    filling_ = false;
}

// Reads the member ids from top to bottom and stores them as the group's order. Nothing is stored
// while the list is being filled.
void AddressBookWindow::memberOrderChanged() {
    const std::optional<ContactGroup> group = selectedGroup();
    if (!group || filling_)
        return;
    QList<qint64> order;
    for (int i = 0; i < members_->count(); ++i)
        order << members_->item(i)->data(IdRole).toLongLong();
    book_.setMemberOrder(group->id, order);
}

// Returns 0 when no row is selected; 0 stands for "no contact" throughout, as shownId_ 0 stands
// for a new, unsaved contact.
qint64 AddressBookWindow::selectedContactId() const {
    const int row = currentContactRow();
    return row >= 0 ? contactTable_->contactAt(row).id : 0;
}

// A row outside the table clears the selection, so -1 from a failed lookup deselects.
void AddressBookWindow::setCurrentContactRow(int row) {
    if (row < 0 || row >= contactTable_->rowCount()) {
        contacts_->selectionModel()->clear();
        return;
    }
    contacts_->selectionModel()->setCurrentIndex(
        contactTable_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The current index counts only when its row is also selected. After the selection is cleared, the
// current index can remain, so this returns -1.
int AddressBookWindow::currentContactRow() const {
    const QModelIndex current = contacts_->selectionModel()->currentIndex();
    return current.isValid() && contacts_->selectionModel()->isRowSelected(current.row())
               ? current.row()
               : -1;
}

// Looks the group up in the book by the name stored on the item, so a group that is gone from the
// book gives nullopt.
std::optional<ContactGroup> AddressBookWindow::selectedGroup() const {
    if (!groups_->currentItem())
        return std::nullopt;
    return book_.group(groups_->currentItem()->data(IdRole + 1).toString());
}

void AddressBookWindow::selectContact(qint64 id) {
    if (const int row = contactTable_->fetchRowOf(id); row >= 0)
        setCurrentContactRow(row);
}

// Setting the row emits currentItemChanged, which refreshes the member list.
void AddressBookWindow::selectGroup(const QString& name) {
    for (int i = 0; i < groups_->count(); ++i)
        if (groups_->item(i)->data(IdRole + 1).toString() == name)
            groups_->setCurrentRow(i);
}

// Records id and version for later saves and hides any stale address offer.
void AddressBookWindow::showContact(const Contact& c) {
    shownId_ = c.id;
    shownVersion_ = c.version;
    addressOffer_->setVisible(false);
    const QStringList values{c.name, c.furigana, c.company, c.postalCode, c.address1,
                             c.address2, c.address3, c.phone, c.note};
    for (qsizetype i = 0; i < formOrder_.size(); ++i)
        form_.value(formOrder_[i])->setText(values[i]);
}

// Moves the table selection without loading a contact, because filling_ silences the row-change
// handler.
void AddressBookWindow::markCurrent(qint64 id) {
    filling_ = true;
    setCurrentContactRow(id != 0 ? contactTable_->fetchRowOf(id) : -1);
    filling_ = false;
}

// A new form (shownId_ 0) is compared with an empty contact, so an untouched new form is not
// edited. Both sides are trimmed, so "山田 " in the form matches a stored "山田".
bool AddressBookWindow::formIsEdited() const {
    const Contact shown = formContact();
    const std::optional<Contact> stored = shownId_ != 0 ? book_.contact(shownId_) : std::optional<Contact>(Contact{});
    if (!stored)
        return false; // removed meanwhile: nothing to keep it in
    const auto fields = [](const Contact& c) {
        return QStringList{c.name,     c.furigana, c.company, c.postalCode, c.address1,
                           c.address2, c.address3, c.phone,   c.note}
            .replaceInStrings(QRegularExpression(QStringLiteral("^\\s+|\\s+$")), QString());
    };
    return fields(shown) != fields(*stored);
}

// Returns true when the caller may go on. Save maps to Yes, which is also the default, and
// succeeds only if saveForm does. Discard maps to No and reloads the stored contact, or an empty
// one. Cancel returns false.
bool AddressBookWindow::settleEdits() {
    if (!formIsEdited())
        return true;
    const QString name = formContact().name.isEmpty() ? QStringLiteral("新しい宛先") : formContact().name;
    const Message question{MessageIcon::Question, MessageButtons::SaveDiscardCancel, MessageAnswer::Yes, Name,
                           QStringLiteral("「%1」の変更はまだ保存されていません。保存しますか？").arg(name)};
    switch (dialogs_.ask(question)) {
    case MessageAnswer::Yes:
        return saveForm();
    case MessageAnswer::No:
        showContact(book_.contact(shownId_).value_or(Contact{}));
        return true;
    default:
        return false;
    }
}

// Closing is refused while the save question is cancelled or a save fails.
void AddressBookWindow::closeEvent(QCloseEvent* event) {
    if (settleEdits())
        event->accept();
    else
        event->ignore();
}

// Disables all three panes at once and shows the reason in the status bar.
void AddressBookWindow::setReadOnly(const QString& why) {
    centralWidget()->setEnabled(false);
    statusBar()->showMessage(why);
    setWindowTitle(Title());
}

// A seven-digit code typed in the form offers its address from the national table (the
// prefecture and city when the code has several towns), for 住所1.
void AddressBookWindow::offerAddress() {
    // Hidden first, so an earlier offer disappears as soon as the code stops being seven digits.
    addressOffer_->setVisible(false);
    const QString digits = PostcodeDigits(form_.value(QStringLiteral("郵便番号"))->text());
    if (digits.size() != 7)
        return;
    // The table is opened on first use only. A failed open is kept too, and is not retried.
    if (!postcodes_)
        postcodes_ = PostcodeTable::open(PostcodeTablePath(folders_.programFolder));
    if (!*postcodes_)
        return;
    const QList<PostcodeEntry> entries = (*postcodes_)->lookup(digits);
    if (entries.isEmpty()) {
        // The code is shown as the first three digits, a hyphen and the last four, for example
        // 1000001 as 100-0001, on a disabled button.
        addressOffer_->setText(QStringLiteral("郵便番号 %1 は見つかりません").arg(digits.left(3) + u'-' + digits.mid(3)));
        addressOffer_->setEnabled(false);
        addressOffer_->setVisible(true);
        return;
    }
    const PostcodeEntry& first = entries.first();
    const auto all = [&](auto same) { return std::all_of(entries.cbegin(), entries.cend(), same); };
    // Several entries sharing a city but not a town offer the prefecture and city; entries in
    // different cities offer only the prefecture.
    const bool oneTown = all([&](const PostcodeEntry& e) { return e.address() == first.address(); });
    const bool oneCity = all([&](const PostcodeEntry& e) { return e.city == first.city; });
    offeredAddress_ = oneTown ? first.address() : oneCity ? first.prefecture + first.city : first.prefecture;
    // A business name is added to the caption only when there is exactly one town.
    const QString business = oneTown && first.isBusiness() ? QStringLiteral("（%1）").arg(first.business) : QString();
    addressOffer_->setText(QStringLiteral("住所1に「%1」を入れる%2").arg(offeredAddress_, business));
    addressOffer_->setEnabled(true);
    addressOffer_->setVisible(true);
}

// Reads each box by caption, trimmed, under the shown id. The version is not set here; saveForm
// adds it.
Contact AddressBookWindow::formContact() const {
    Contact c;
    c.id = shownId_;
    const auto value = [this](const char16_t* caption) {
        return form_.value(QString::fromUtf16(caption))->text().trimmed();
    };
    c.name = value(u"氏名");
    c.furigana = value(u"フリガナ");
    c.company = value(u"会社名");
    c.postalCode = value(u"郵便番号");
    c.address1 = value(u"住所1");
    c.address2 = value(u"住所2");
    c.address3 = value(u"住所3");
    c.phone = value(u"電話番号");
    c.note = value(u"備考");
    return c;
}

// Normalizes the fields and requires a name. A new contact is added; an existing one is updated
// against the version shown. If the update fails and the stored version differs (shown 3, stored
// 4), the user chooses between overwriting and seeing the other copy. On success the stored
// contact is reloaded into the form, so the next save carries the new version.
bool AddressBookWindow::saveForm() {
    Contact c = formContact();
    // Stored in one form whatever was typed: 123-4567, a telephone number in half-width, the
    // look-alikes of a paste as their code page 932 twins.
    for (QString* value : {&c.name, &c.furigana, &c.company, &c.postalCode, &c.address1,
                           &c.address2, &c.address3, &c.phone, &c.note})
        *value = WithCp932Twins(*value);
    c.postalCode = PostalCodeText(c.postalCode);
    c.phone = PhoneText(c.phone);
    if (c.name.isEmpty()) {
        dialogs_.ask(Warning(Name, QStringLiteral("氏名を入れてください。")));
        form_.value(formOrder_.first())->setFocus();
        return false;
    }
    bool saved = false;
    if (c.id != 0) {
        // The creation stamp is taken from the stored copy, not from the form.
        if (const std::optional<Contact> before = book_.contact(c.id))
            c.created = before->created;
        c.version = shownVersion_;
        saved = book_.updateContact(c);
        if (!saved && book_.contact(c.id) && book_.contact(c.id)->version != shownVersion_) {
            // Another station (or window) changed it since it was shown: its change is not lost
            // silently, nor is this one.
            const Message question{MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No, Name,
                                   QStringLiteral("「%1」は、表示したあとに別の端末で変更されました。\n"
                                                  "この内容で上書きしますか？（いいえ: 別の端末の内容を表示します）")
                                       .arg(c.name)};
            if (dialogs_.ask(question) == MessageAnswer::No) {
                showContact(*book_.contact(c.id));
                return false;
            }
            c.version = 0; // the user chose this copy
            saved = book_.updateContact(c);
        }
    } else if (const qint64 id = book_.addContact(c)) {
        shownId_ = id;
        saved = true;
    }
    if (!saved) {
        dialogs_.ask(Warning(Name, QStringLiteral("保存できませんでした。\n%1").arg(book_.error())));
        return false;
    }
    refresh();
    markCurrent(shownId_);
    if (const std::optional<Contact> stored = book_.contact(shownId_))
        showContact(*stored);
    statusBar()->showMessage(QStringLiteral("「%1」を保存しました。").arg(c.name), 4000);
    return true;
}

// Removes the contact selected in the table, not necessarily the one in the form, then clears the
// form. The status message stays for 8 seconds.
bool AddressBookWindow::removeSelected() {
    const qint64 id = selectedContactId();
    const std::optional<Contact> c = book_.contact(id);
    if (!c)
        return false;
    if (!book_.removeContact(id))
        return false;
    shownId_ = 0;
    showContact(Contact{});
    refresh();
    statusBar()->showMessage(QStringLiteral("「%1」を削除しました。「削除を元に戻す」で戻せます。").arg(c->name), 8000);
    return true;
}

// refresh() also updates whether the undo button is enabled.
bool AddressBookWindow::undoRemove() {
    if (!book_.canUndoRemove())
        return false;
    const bool done = book_.undoRemove();
    refresh();
    return done;
}

// Does nothing without a selected contact, or when the book refuses.
void AddressBookWindow::makeOwn() {
    const qint64 id = selectedContactId();
    if (id && book_.setOwnContact(id))
        refresh();
}

// Starts the slip program file in the program folder, with "papp5" as its argument and the program
// folder as its working folder. A missing file and a failed start raise the same warning.
bool AddressBookWindow::startSorano() {
    const QString program = folders_.programFolder + QStringLiteral("/sorano");
    if (!QFileInfo(program).isFile() ||
        !launcher_.startProgram(program, QStringLiteral("papp5"), folders_.programFolder)) {
        dialogs_.ask(Warning(Name, QStringLiteral("送り状ソフト（%1）を起動できませんでした。").arg(program)));
        return false;
    }
    return true;
}

// The shown contact takes precedence over the table selection. The own contact is passed along as
// the sender.
bool AddressBookWindow::sendSelectedToSlip() {
    // What the form shows is what goes onto the slip: an edit is saved first.
    if (formIsEdited() && !saveForm())
        return false;
    const std::optional<Contact> c = book_.contact(shownId_ ? shownId_ : selectedContactId());
    if (!c) {
        tell(QStringLiteral("送り状に入れる宛先を一覧から選んでください。"));
        return false;
    }
    const WriteResult written = WriteSingleContactHandoff(folders_, *c, book_.ownContact());
    if (!written) {
        dialogs_.ask(Warning(Name, QStringLiteral("送り状に渡すファイルを書けませんでした。\n%1").arg(written.error)));
        return false;
    }
    return startSorano();
}

// Writes the selected group and its members for the slip program, then starts it.
bool AddressBookWindow::printSelectedGroup() {
    const std::optional<ContactGroup> group = selectedGroup();
    if (!group) {
        tell(QStringLiteral("連続印刷するグループを選んでください。"));
        return false;
    }
    const GroupHandoff handoff = WriteGroupHandoff(folders_, *group, book_.members(group->id));
    if (!handoff.ok) {
        dialogs_.ask(Warning(Name, QStringLiteral("グループを送り状に渡せませんでした。\n%1").arg(handoff.error)));
        return false;
    }
    return startSorano();
}

// Opens the postcode table fresh for each import; when it cannot be opened, a null pointer is
// passed. The book is refreshed and the group selected even when the import fails, since rows may
// already have been written.
void AddressBookWindow::importCsv(const QString& path, const QString& groupName,
                                  const QHash<QString, ContactField>& chosen) {
    QString unreadable;
    const std::optional<QByteArray> bytes = ReadCsvFile(path, unreadable);
    if (!bytes) {
        dialogs_.ask(Warning(Name, QStringLiteral("%1 を開けませんでした。\n%2").arg(path, unreadable)));
        return;
    }
    const std::optional<PostcodeTable> postcodes =
        PostcodeTable::open(PostcodeTablePath(folders_.programFolder));
    const CsvImportReport report =
        ImportContactsCsv(book_, *bytes, groupName, chosen, postcodes ? &*postcodes : nullptr);
    refresh();
    selectGroup(groupName.trimmed());
    if (!report.ok) {
        dialogs_.ask(Warning(Name, QStringLiteral("%1 を取り込めませんでした。\n%2").arg(path, report.error)));
        return;
    }
    QString text = QStringLiteral("%1件を「%2」に取り込みました。").arg(report.imported).arg(groupName.trimmed());
    // The rows to look at, by line, the first twenty of each list.
    const auto list = [&text](const QString& heading, const QList<RejectedCsvRow>& rows) {
        if (rows.isEmpty())
            return;
        text += QStringLiteral("\n%1（%2件）:").arg(heading).arg(rows.size());
        for (const RejectedCsvRow& row : rows.mid(0, 20))
            text += QStringLiteral("\n  %1行目: %2").arg(row.line).arg(row.reason);
        if (rows.size() > 20)
            text += QStringLiteral("\n  ほか%1件").arg(rows.size() - 20);
    };
    list(QStringLiteral("取り込まなかった行"), report.rejected);
    list(QStringLiteral("確かめてほしい行"), report.warnings);
    tell(text);
}

// Only the first MaxCsvPreviewBytes are read for the headers and sample rows. The mapping dialog
// appears only if some column has no field or no name column is found; otherwise chosen stays
// empty. The group name defaults to the selected group, or else the file's base name; cancelling
// or leaving it blank stops the import.
void AddressBookWindow::chooseAndImportCsv() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("取り込む CSV ファイル"), QString(),
                                                      QStringLiteral("CSV ファイル (*.csv *.txt);;すべてのファイル (*)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        dialogs_.ask(Warning(Name, QStringLiteral("%1 を開けませんでした。").arg(path)));
        return;
    }
    const CsvHeaders headers = ReadCsvHeaders(file.read(MaxCsvPreviewBytes));
    if (!headers.error.isEmpty()) {
        dialogs_.ask(Warning(Name, QStringLiteral("%1 を取り込めませんでした。\n%2").arg(path, headers.error)));
        return;
    }
    // Every column used and the name and address among them: no need to ask. Otherwise the
    // user sees the first rows as they will import and the columns left unused.
    const QList<std::optional<ContactField>> fields = MapColumns(headers.headers);
    QHash<QString, ContactField> chosen;
    const bool allUsed = std::all_of(fields.cbegin(), fields.cend(), [](const auto& f) { return f.has_value(); });
    // True when any mapped column is one of the wanted fields.
    const auto has = [&](std::initializer_list<ContactField> wanted) {
        return std::any_of(fields.cbegin(), fields.cend(), [&](const auto& f) {
            return f && std::find(wanted.begin(), wanted.end(), *f) != wanted.end();
        });
    };
    const bool hasName = has({ContactField::Name, ContactField::Surname, ContactField::GivenName});
    if (!allUsed || !hasName) {
        CsvMappingDialog mapping(headers.headers, headers.firstRows, this);
        if (mapping.exec() != QDialog::Accepted)
            return;
        chosen = mapping.chosen();
    }
    const std::optional<ContactGroup> current = selectedGroup();
    const std::optional<QString> group = dialogs_.input(QStringLiteral("取り込み先のグループ名:"), Name,
                                                        current ? current->name : QFileInfo(path).completeBaseName());
    if (!group || group->trimmed().isEmpty())
        return;
    importCsv(path, *group, chosen);
}

// Exports the selected group's members, or every contact when no group is selected. The chosen
// filter decides UTF-8 versus Shift_JIS.
void AddressBookWindow::chooseAndExportCsv() {
    const std::optional<ContactGroup> group = selectedGroup();
    QList<Contact> contacts;
    if (group) {
        for (const GroupMember& m : book_.members(group->id))
            contacts << m.contact;
    } else {
        contacts = book_.contacts();
    }
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("CSV ファイルに書き出す"), (group ? group->name : Name) + QStringLiteral(".csv"),
        QStringLiteral("CSV Shift_JIS (*.csv);;CSV UTF-8 (*.csv)"), &filter);
    if (path.isEmpty())
        return;
    const WriteResult written = ExportContactsCsv(contacts, path, filter.contains(QStringLiteral("UTF-8")));
    if (!written)
        dialogs_.ask(Warning(Name, written.error));
    else
        statusBar()->showMessage(QStringLiteral("%1件を %2 に書き出しました。").arg(contacts.size()).arg(path), 6000);
}

// A blank name is ignored. An existing name (compared trimmed) and a refused create both get the
// same warning.
void AddressBookWindow::newGroup() {
    const std::optional<QString> name = dialogs_.input(QStringLiteral("新しいグループの名前:"), Name, QString());
    if (!name || name->trimmed().isEmpty())
        return;
    if (book_.group(name->trimmed()) || !book_.createGroup(*name)) {
        dialogs_.ask(Warning(Name, QStringLiteral("「%1」というグループは作れません（同じ名前があります）。").arg(name->trimmed())));
        return;
    }
    refresh();
    selectGroup(name->trimmed());
}

// The member list is reloaded even after a failure, so it shows the marks as stored.
void AddressBookWindow::markAllMembers(bool marked) {
    const std::optional<ContactGroup> group = selectedGroup();
    if (!group) {
        tell(QStringLiteral("グループを選んでください。"));
        return;
    }
    if (!book_.setAllMarked(group->id, marked))
        dialogs_.ask(Warning(Name, QStringLiteral("印を変えられませんでした。\n%1").arg(book_.error())));
    refreshMembers();
}

// An empty name, or the unchanged name, returns false without a message.
bool AddressBookWindow::renameSelectedGroup() {
    const std::optional<ContactGroup> group = selectedGroup();
    if (!group) {
        tell(QStringLiteral("グループを選んでください。"));
        return false;
    }
    const std::optional<QString> name =
        dialogs_.input(QStringLiteral("グループの新しい名前:"), Name, group->name);
    if (!name || name->trimmed().isEmpty() || name->trimmed() == group->name)
        return false;
    if (book_.group(name->trimmed()) || !book_.renameGroup(group->id, *name)) {
        dialogs_.ask(Warning(Name, QStringLiteral("「%1」という名前にはできません（同じ名前があります）。")
                                       .arg(name->trimmed())));
        return false;
    }
    refresh();
    selectGroup(name->trimmed());
    return true;
}

// The question defaults to No, and only Yes removes the group.
bool AddressBookWindow::removeSelectedGroup() {
    const std::optional<ContactGroup> group = selectedGroup();
    if (!group) {
        tell(QStringLiteral("グループを選んでください。"));
        return false;
    }
    const Message question{MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No, Name,
                           QStringLiteral("グループ「%1」を削除しますか？\n宛先は住所録に残ります。")
                               .arg(group->name)};
    if (dialogs_.ask(question) != MessageAnswer::Yes)
        return false;
    if (!book_.removeGroup(group->id)) {
        dialogs_.ask(Warning(Name, QStringLiteral("グループを削除できませんでした。\n%1").arg(book_.error())));
        return false;
    }
    refresh();
    return true;
}

// Needs both a selected group and a selected contact.
void AddressBookWindow::addToGroup() {
    const std::optional<ContactGroup> group = selectedGroup();
    const qint64 id = selectedContactId();
    if (!group || !id) {
        tell(QStringLiteral("宛先とグループを選んでください。"));
        return;
    }
    book_.addMember(group->id, id, true);
    refreshMembers();
}

// Without a selected group or member nothing is removed, but the list is still reloaded.
void AddressBookWindow::removeFromGroup() {
    const std::optional<ContactGroup> group = selectedGroup();
    if (group && members_->currentItem())
        book_.removeMember(group->id, members_->currentItem()->data(IdRole).toLongLong());
    refreshMembers();
}

// Nothing happens when no slip has been received. The form is settled before the offer, and the
// view is refreshed only when the offer changed something (a count above 0).
void AddressBookWindow::receiveSlip() {
    const std::optional<ReceivedSlip> slip = ReadReceivedSlip(folders_.dataFolder);
    if (!slip || !settleEdits())
        return;
    if (OfferReceivedSlip(book_, *slip, dialogs_) > 0)
        refresh();
}

// The filter is installed only on the form boxes, so watched is always one of them. Enter in the
// last box (備考) saves instead of moving on. Returning true keeps the key from reaching the line
// edit.
bool AddressBookWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter moves to the next box, as on the slip; in the last box it saves.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == form_.value(formOrder_.last()))
                saveForm();
            else
                focusNextChild();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace sorano
