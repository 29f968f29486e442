// Takes pictures of the real window, for the manual and for looking at: the window in each of
// the four kinds with sample content and a few marks pressed, and the settings and library
// panels open; and the companions' windows.
//   window_pictures FOLDER   writes window-standard.png ... window-library.png into FOLDER

#include "core/SlipFields.h"
#include "application/PrintJournal.h"
#include "addressbook/ContactCsv.h"
#include "editor/HistoryDialog.h"
#include "editor/MainWindow.h"
#include "windows/CsvMappingDialog.h"
#include "editor/PreviewDialog.h"
#include "editor/SlipView.h"
#include "addressbook/AddressBook.h"
#include "companions/HandoffFiles.h"
#include "deliverynote/NoteStore.h"
#include "deliverynote/SellerSettings.h"
#include "postal/PostcodeSource.h"
#include "postal/PostcodeTable.h"
#include "print/PrintFonts.h"
#include "windows/AddressBookWindow.h"
#include "windows/DeliveryNoteWindow.h"
#include "windows/NoteRegisterDialog.h"
#include "windows/PostcodeSearchWindow.h"

#include "ProgramWindow.h"
#include "TypicalSlip.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QPrintPreviewWidget>
#include <QTextStream>

using namespace sorano;

int main(int argc, char* argv[]) {
    // The offscreen platform is used only when the caller set none, so the pictures can be taken
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: window_pictures FOLDER\n";
        return 2;
    }
    InstallFontSubstitutes();
    const QString folder = app.arguments().at(1);
    QDir().mkpath(folder);
    // Every file the pictures need is created under this temporary home, which is removed when
    // main returns, so each run starts from empty books, stores and journals.
    QTemporaryDir home;
    ProgramWindow program(home.path());
    program.start();
    program.show();
    FillTypicalSlip(program.record);
    // The same kinds and names are used for the window pictures and the previews, giving pairs
    // such as window-gift.png and preview-gift.png.
    const std::pair<SlipKind, const char*> kinds[] = {{SlipKind::Standard, "standard"},
                                                      {SlipKind::Gift, "gift"},
                                                      {SlipKind::Collect, "collect"},
                                                      {SlipKind::Cool, "cool"}};
    // Failed saves are gathered with &=, so one failure does not stop the remaining pictures but
    // makes the exit code 1.
    bool saved = true;
    for (const auto& [kind, name] : kinds) {
        program.record.selectKind(kind);
        // Pending events are handled before each grab so that the picture shows the newly selected
        // kind.
        QApplication::processEvents();
        saved &= program.window.grab().save(folder + QStringLiteral("/window-%1.png").arg(name));
    }
    program.record.selectKind(SlipKind::Standard);
    // Command 0 runs once before the settings picture and once after it; the library picture
    // follows both calls.
    program.window.runCommand(0);
    QApplication::processEvents();
    saved &= program.window.grab().save(folder + "/window-settings.png");
    program.window.runCommand(0);
    // The Mem_Data folder is made under the home before command 12 runs for the library picture.
    QDir().mkpath(home.path() + "/Mem_Data");
    program.window.runCommand(12);
    QApplication::processEvents();
    saved &= program.window.grab().save(folder + "/window-library.png");
    // The print preview of each kind.
    for (const auto& [kind, name] : kinds) {
        program.record.selectKind(kind);
        PreviewDialog preview(PreviewContent{program.record, program.settings, {}, nullptr, {}},
                              program.window.labelBuff(), nullptr);
        preview.resize(900, 560);
        preview.show();
        QApplication::processEvents();
        // fitInView runs after the first round of events has shown the dialog at its size; the
        // second round repaints before the grab.
        preview.previewWidget()->fitInView();
        QApplication::processEvents();
        saved &= preview.grab().save(folder + QStringLiteral("/preview-%1.png").arg(name));
    }
    // The main window is closed before the companions' windows are built.
    program.window.close();

    // The companions' windows.
    QString problem;
    const QList<PostcodeRow> rows =
        ReadPostcodeSource(QStringLiteral(SORANO_FIXTURES "/postcodes"), &problem);
    // The search window's callback answers false for every entry it is given.
    PostcodeSearchWindow search(*PostcodeTable::fromBytes(PackPostcodeTable(rows), "fixture"),
                                [](const PostcodeEntry&) { return false; });
    search.setQuery(QStringLiteral("100"));
    search.show();
    QApplication::processEvents();
    saved &= search.grab().save(folder + "/postcode-search.png");

    // These folders are set by hand; the address book, the delivery-note files and the journal all
    // go under the data folder.
    SlipFolders bookFolders;
    bookFolders.programFolder = home.path() + "/Sorano";
    bookFolders.dataFolder = home.path() + "/share/Sorano";
    bookFolders.baseFolder = home.path() + "/";
    AddressBook book(program.clock);
    // A failed open ends the run with 1 and takes no further pictures.
    if (!book.open(bookFolders.dataFolder + "/addressbook.sqlite"))
        return 1;
    // Each call fills six contact fields and returns the id that addContact gives the new contact.
    const auto person = [&](const char* name, const char* kana, const char* postal,
                            const char* address1, const char* address2, const char* phone) {
        Contact c;
        c.name = QString::fromUtf8(name);
        c.furigana = QString::fromUtf8(kana);
        c.postalCode = QString::fromUtf8(postal);
        c.address1 = QString::fromUtf8(address1);
        c.address2 = QString::fromUtf8(address2);
        c.phone = QString::fromUtf8(phone);
        return book.addContact(c);
    };
    const qint64 shop = person("ソラノ商店", "ソラノショウテン", "150-0001", "東京都渋谷区神宮前1-2-3", "", "03-3333-4444");
    const qint64 sato = person("佐藤一郎", "サトウイチロウ", "060-0001", "北海道札幌市中央区北一条西2-1", "", "011-222-3333");
    const qint64 suzuki = person("鈴木花子", "スズキハナコ", "100-0005", "東京都千代田区丸の内1-1", "丸の内ビル3F", "090-1111-2222");
    const qint64 takahashi = person("髙橋健", "タカハシケン", "100-0004", "東京都千代田区大手町1-2-3", "", "03-9999-0000");
    book.setOwnContact(shop);
    const std::optional<ContactGroup> gifts = book.createGroup(QStringLiteral("お歳暮"));
    book.createGroup(QStringLiteral("注文"));
    // The third argument is id != suzuki: true for Sato and Takahashi, false for Suzuki.
    for (const qint64 id : {sato, suzuki, takahashi})
        book.addMember(gifts->id, id, id != suzuki);
    ScriptedDialogs bookDialogs;
    RecordingLauncher bookLauncher;
    AddressBookWindow bookWindow(book, bookFolders, bookDialogs, bookLauncher);
    bookWindow.show();
    bookWindow.selectContact(suzuki);
    bookWindow.selectGroup(QStringLiteral("お歳暮"));
    QApplication::processEvents();
    saved &= bookWindow.grab().save(folder + "/address-book.png");

    // The delivery note of a gift slip.
    FillTypicalSlip(program.record);
    program.record.selectKind(SlipKind::Gift);
    // The cells go in row by row: cell i lands at row i / GiftColumnCount and column i %
    // GiftColumnCount, so with a count of 4, cell 5 ("1") lands at row 1, column 1.
    const QStringList cells = {"りんご", "2", "500", "1000", "箱", "1", "300", "300"};
    for (int i = 0; i < cells.size(); ++i)
        program.record.setField(SlipField::GiftCell(i / SlipField::GiftColumnCount, i % SlipField::GiftColumnCount),
                                cells[i]);
    // The handoff and the seller settings are written into the data folder before the note window,
    // which is given that folder, is built.
    WriteDeliveryNoteHandoff(program.record, bookFolders.dataFolder);
    NoteSettings noteSettings;
    noteSettings.seller = {QStringLiteral("ソラノ商店"), "150-0001", QStringLiteral("東京都渋谷区神宮前1-2-3"),
                           "03-3333-4444", "T1234567890123", QStringLiteral("ソラノ銀行 本店 普通 1234567"), 10};
    WriteNoteSettings(bookFolders.dataFolder, noteSettings);
    NoteStore store(program.clock);
    if (!store.open(bookFolders.dataFolder + "/kivana.sqlite"))
        return 1;
    // The store holds a rate for "りんご" before the window loads the handoff with that item.
    store.setRate(QStringLiteral("りんご"), 8);
    DeliveryNoteWindow noteWindow(store, bookFolders.dataFolder, program.clock, bookDialogs);
    noteWindow.loadHandoff();
    noteWindow.typeBox()->setCurrentIndex(1);
    noteWindow.show();
    QApplication::processEvents();
    saved &= noteWindow.grab().save(folder + "/delivery-note.png");

    // The register of issued documents, searched by customer.
    for (const char* name : {"山田太郎", "株式会社ソラノ物産", "やまだ花子", "佐藤一郎"}) {
        noteWindow.nameField()->setText(QString::fromUtf8(name));
        noteWindow.numberBox()->setValue(store.nextNumber());
        // Every delivery writes to the same hidden PDF in the output folder, which is removed
        // afterwards so that only pictures remain.
        noteWindow.deliver(folder + "/.issued.pdf");
        noteWindow.loadHandoff();
    }
    QFile::remove(folder + "/.issued.pdf");
    NoteRegisterDialog registerDialog(store, program.clock.today());
    // The search text is katakana, while the issued names are written in kanji and hiragana.
    registerDialog.customerField()->setText(QStringLiteral("ヤマダ"));
    registerDialog.search();
    registerDialog.show();
    QApplication::processEvents();
    saved &= registerDialog.grab().save(folder + "/note-register.png");

    // The print history over a few printed slips, and the columns of a marketplace order file.
    PrintJournal journal(bookFolders.dataFolder + "/journal.sqlite");
    const struct {
        const char* name;
        const char* postal;
        const char* address;
        const char* status;
    } printed[] = {{"佐藤一郎", "060-0001", "北海道札幌市中央区北一条西2-1", "sent"},
                   {"鈴木花子", "100-0005", "東京都千代田区丸の内1-1 丸の内ビル3F", "held"},
                   {"髙橋健", "100-0004", "東京都千代田区大手町1-2-3", "sent"}};
    // All three entries share the same print time and differ only in recipient and status.
    for (const auto& row : printed) {
        JournalEntry entry;
        entry.printedAt = QDateTime(QDate(2026, 12, 12), QTime(10, 30));
        entry.source = QStringLiteral("group");
        entry.kind = QStringLiteral("ギフト");
        entry.printer = QStringLiteral("Slips");
        entry.recipientName = QString::fromUtf8(row.name);
        entry.recipientPostal = QString::fromUtf8(row.postal);
        entry.recipientAddress = QString::fromUtf8(row.address);
        entry.items = QStringLiteral("りんご");
        entry.status = QString::fromUtf8(row.status);
        journal.record(entry);
    }
    HistoryDialog history(journal, nullptr);
    history.show();
    QApplication::processEvents();
    saved &= history.grab().save(folder + "/print-history.png");
    QFile orders(QStringLiteral(SORANO_FIXTURES "/orders/marketplace.csv"));
    // When the fixture cannot be opened, empty bytes are read and the dialog is still shown and
    // pictured.
    const CsvHeaders headers = ReadCsvHeaders(orders.open(QIODevice::ReadOnly) ? orders.readAll() : QByteArray());
    CsvMappingDialog mapping(headers.headers, headers.firstRows);
    mapping.show();
    QApplication::processEvents();
    saved &= mapping.grab().save(folder + "/csv-columns.png");
    // The exit code is 0 only when every picture was saved.
    return saved ? 0 : 1;
}
