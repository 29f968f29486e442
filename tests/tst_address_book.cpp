// The address book's hand-over: the import of one entry or a group, continuous printing of a
// group, and the hand-off files written for the companions.

#include "companions/AddressBookImport.h"
#include "application/GroupPrint.h"
#include "companions/HandoffFiles.h"
#include "core/Cp932Text.h"
#include "application/Session.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"
#include "editor/FieldBox.h"
#include "editor/ImageButton.h"
#include "editor/MainWindow.h"
#include "editor/SlipView.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "RecordingSurface.h"

#include "ProgramWindow.h"
#include "RecordingLauncher.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "HomeEnvironment.h"
#include <QToolButton>

using namespace sorano;

namespace {

// Writes lines as a code page 932 file with CR LF after every line.
void WriteLines(const QString& path, const QStringList& lines) {
    // A failed write marks the running test failed through QVERIFY, which returns from this void
    // helper.
    QVERIFY(WriteCp932Lines(path, lines));
}

// A file that cannot be opened reads as an empty array, so the byte comparisons below fail rather
// than abort.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the lines of mem5.sys: the mode and the group, the recipient's lines, then empty lines
// until 23 lines stand, then the section. With a seven-line recipient, 2 + 7 = 9 lines get 14
// empty ones, so the section starts at index 23 unless the recipient alone passes that count.
QStringList Mem5(const QString& mode, const QString& group, const QStringList& recipient,
                 const QStringList& section) {
    QStringList lines{mode, group};
    lines << recipient;
    while (lines.size() < 23)
        lines << QString();
    return lines + section;
}

// A home with the address book's files in the data folder and group folders under the base.
struct Desk {
    // Owns the temporary home; it is removed at the end of the test together with every file
    // written below.
    QTemporaryDir dir;
    SlipRecord record;
    PrintSettings settings;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    // Declared after record, settings and dialogs because members are built in declaration order
    // and the workspace is handed those three.
    SlipWorkspace workspace{record, settings, dialogs, {}};

    // The base folder ends in a slash, and group() builds its folders as Mem_Data/Gro<n> directly
    // under the home, where the base points.
    Desk() {
        workspace.folders.programFolder = dir.path() + "/program";
        workspace.folders.dataFolder = dir.path() + "/data";
        workspace.folders.baseFolder = dir.path() + "/";
        QDir().mkpath(workspace.folders.dataFolder);
        QDir().mkpath(workspace.folders.programFolder);
        // An empty mem23L.ini is enough to pass the import's version check;
        // wrongVersionEndsTheProgram, with only mem22L.ini, ends in the version message instead.
        WriteLines(data("mem23L.ini"), {});
    }
    QString data(const QString& name) const { return workspace.folders.dataFolder + "/" + name; }
    // No zero padding: group(5) is <home>/Mem_Data/Gro5, and the group "007" of mem5.sys resolves
    // to group(7).
    QString group(int number) const {
        return dir.path() + QStringLiteral("/Mem_Data/Gro%1").arg(number);
    }
    // A member file named after the member: postal code first, then an address, and the name on
    // the fifth line, the line an entry's recipient name is read from (compare importOneEntry,
    // whose fifth recipient line lands in field 5).
    void member(int number, const QString& name, const QString& postal) {
        QDir().mkpath(group(number));
        WriteLines(group(number) + "/" + name, {postal, "住所" + name, "", "", name, "", "03"});
    }
};

// The address book's hand-over of group 3 in a home folder, as the program finds it when started
// with "papp5": the group's members named as given, each member's name its recipient name.
void HandOverGroup3(const QString& home, const QStringList& members) {
    // mem5.sys holds mode 1 and group "03", which names the Gro3 folder written below.
    const QString data = home + "/share/Sorano";
    QDir().mkpath(data);
    WriteLines(data + "/mem23L.ini", {});
    WriteLines(data + "/mem5.sys", {"1", "03"});
    const QString folder = home + "/Mem_Data/Gro3";
    QDir().mkpath(folder);
    for (const QString& name : members)
        WriteLines(folder + "/" + name, {"100", "住所", "", "", name, "", "03"});
}

// The recipient names printed, page by page.
QStringList PrintedNames(const RecordingSurface& surface) {
    // Only texts whose y lies strictly between 59 and 60 mm count. The page is the number of page
    // breaks made before the text, so "1:■C" is on the second page.
    QStringList names;
    for (const auto& placed : surface.texts) {
        if (placed.yMm > 3 + 56 && placed.yMm < 3 + 57) // the recipient name's line
            names << QStringLiteral("%1:%2").arg(placed.page).arg(placed.text);
    }
    return names;
}

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows that its
// namesake reads with QFETCH.
class AddressBookTest : public QObject {
    Q_OBJECT

private slots:
    // Each row: the section lines after the recipient, then the fields with the values expected
    // afterwards. A label's value is split at the first colon only. Labels count only after the
    // first header line and stop at the next header, and a field the section does not name keeps
    // what it held.
    void importOneEntry_data() {
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QStringList>("values");
        // The #$%& marker inside a value comes back as a comma, as it does in the recipient's
        // third line.
        QTest::newRow("sender labels")
            << QStringList{"-----送状情報-----", "(送元)お名前　:佐藤", "(送元)電話番号:06-1#$%&2"}
            << QList<int>{11, 7, 6} << QStringList{"佐藤", "06-1,2", "restored"};
        QTest::newRow("plain labels")
            << QStringList{"-----相手情報-----", "郵便番号:888-8888", "住所３　:ビル"}
            << QList<int>{6, 10} << QStringList{"888-8888", "ビル"};
        QTest::newRow("first colon only") << QStringList{"-----相手情報-----", "郵便番号:123:45"}
                                          << QList<int>{6} << QStringList{"123:45"};
        QTest::newRow("before and after the section")
            << QStringList{"お名前　:前", "-----送状情報-----", "-----相手情報-----", "お名前　:後"}
            << QList<int>{11} << QStringList{"restored"};
        QTest::newRow("label on the last line")
            << QStringList{"-----送状情報-----", "住所１　:大阪"} << QList<int>{8}
            << QStringList{"大阪"};
    }
    // Fields 6 to 11 are preset to "restored" so that each row can show which of them the section
    // leaves alone. Mode "0" makes mem5.sys one entry: of the seven recipient lines the first,
    // third, fifth and seventh land in fields 0, 3, 5 and 1, and the sixth is not checked.
    void importOneEntry() {
        QFETCH(QStringList, section);
        QFETCH(QList<int>, fields);
        QFETCH(QStringList, values);
        Desk desk;
        for (int n = 6; n <= 11; ++n)
            desk.record.setField(n, "restored");
        WriteLines(desk.data("mem5.sys"),
                   Mem5("0", "0", {"100-0001", "東京都", "1#$%&2", "", "山田", "unused", "03-1"},
                        section));
        const ImportOutcome outcome = ImportFromAddressBook(desk.workspace, desk.launcher);
        QCOMPARE(outcome.kind, ImportOutcome::Entry);
        QCOMPARE(desk.record.field(0), QStringLiteral("100-0001"));
        QCOMPARE(desk.record.field(3), QStringLiteral("1,2"));
        QCOMPARE(desk.record.field(5), QStringLiteral("山田"));
        QCOMPARE(desk.record.field(1), QStringLiteral("03-1"));
        for (qsizetype i = 0; i < fields.size(); ++i)
            QCOMPARE(desk.record.field(fields[i]), values[i]);
    }

    // Only mem22L.ini is in the data folder. The Yes answer to the version question opens the
    // homepage, start returns Quit, and no sorano.ini gets written.
    void wrongVersionEndsTheProgram() {
        QTemporaryDir home;
        const QString data = home.path() + "/share/Sorano";
        QDir().mkpath(data);
        WriteLines(data + "/mem22L.ini", {});
        ProgramWindow program(home.path());
        ScriptedDialogs& dialogs = program.dialogs;
        RecordingLauncher& launcher = program.launcher;
        dialogs.answers = {MessageAnswer::Yes};
        QCOMPARE(program.start({"papp5"}), Session::Start::Quit);
        QCOMPARE(
            dialogs.shown.last().text,
            QStringLiteral(
                "Memoraのバージョンが違います\r\nMemora Ver23 "
                "をインストールする必要があります\r\nPipitworksホームページへアクセスしますか？"));
        QCOMPARE(dialogs.shown.last().title, QStringLiteral("Pipitworks"));
        QCOMPARE(launcher.started, QStringList{"url https://www.pipitworks.com/"});
        QVERIFY(!QFile::exists(data + "/sorano.ini"));
    }

    // A mode 1 hand-over of a one-member group. The window enters group mode, covers the recipient
    // block, and hides the swap button and recipient boxes 0 to 5. Those fields stay empty,
    // because each member supplies its own recipient.
    void groupModeWindow() {
        QTemporaryDir home;
        HandOverGroup3(home.path(), {"■A"});
        ProgramWindow program(home.path());
        QCOMPARE(program.start({"papp5"}), Session::Start::ShowWindow);
        QVERIFY(program.show());
        SlipRecord& record = program.record;
        MainWindow& window = program.window;
        QVERIFY(window.group());
        QCOMPARE(window.group()->folder, home.path() + "/Mem_Data/Gro3");
        QCOMPARE(window.group()->entries, QStringList{"■A"});
        QVERIFY(window.groupBar()->isVisible());
        QVERIFY(window.slipView().recipientCover()->isVisible());
        QVERIFY(!window.slipView().swapButton()->isVisible());
        for (int n = 0; n <= 5; ++n) {
            QVERIFY(!window.slipView().box(n)->isVisible());
            QVERIFY(record.field(n).isEmpty());
        }
        window.close();
    }

    // The start image of the group bar, clicked: every marked member reaches the printer. On a
    // queue that refuses a member's job the run stops there, and the message names it.
    void startImagePrintsTheGroup() {
        QTemporaryDir home;
        HandOverGroup3(home.path(), {"■A", "B", "■C", "■D"});
        ProgramWindow program(home.path());
        RecordingPrinters printers;
        program.window.setPrinterSurfaces(printers);
        program.settings.setCurrentPrinter(QStringLiteral("Slips"));
        QCOMPARE(program.start({"papp5"}), Session::Start::ShowWindow);
        QVERIFY(program.show());
        // Image 30 is the group bar's start image; the click at (20, 20) lands inside it.
        ImageButton* start = program.window.image(30);
        QVERIFY(start && start->isVisible());

        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(20, 20));
        // The unmarked B is skipped. Without spooling, all three members are pages of one
        // document.
        QCOMPARE(PrintedNames(printers.surface), (QStringList{"0:■A", "1:■C", "2:■D"}));
        QCOMPARE(printers.surface.documentsEnded, 1);
        QVERIFY(program.dialogs.shown.isEmpty());

        // A fresh surface where each member is its own document and the second endDocument fails.
        // documentsEnded is 0 when ■A ends and is delivered, then 1 when ■C ends, which equals
        // refuseDocument. So ■D is never printed, two documents were ended, and every name sits on
        // page 0 of its own document.
        printers.surface = RecordingSurface();
        printers.surface.spools = true;
        printers.surface.refuseDocument = 1;
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(PrintedNames(printers.surface), (QStringList{"0:■A", "0:■C"}));
        QCOMPARE(printers.surface.documentsEnded, 2);
        // The single message carries lastFailure's text and detail, names the member where the run
        // stopped, and counts the one delivered before it.
        QCOMPARE(program.dialogs.shown.size(), 1);
        const QString message = program.dialogs.shown[0].text;
        QVERIFY2(message.startsWith(QStringLiteral("印刷できませんでした。\nプリンタが印刷を受け付け"
                                                   "ていません。\n連続印刷は「C」で止まりました"
                                                   "（それまでに1件を印刷しました）。\nプリンタ："
                                                   "Slips\n（not accepting jobs）")),
                 qPrintable(message));
        program.window.close();
    }

    // Each row: import mode, the group folder's names, the address book's order, copies, and
    // the names printed as "page:name".
    void printGroup_data() {
        // "book order" follows the given list and skips the unmarked B, and "two copies" repeats
        // each member on consecutive pages. Mode 3 prints nothing, and a listed name missing from
        // the folder ("lists disagree") is skipped. The "■../■A" entry prints nothing, and ■A,
        // listed only inside it, is not printed either.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("name order") << 1 << QStringList{"■A", "B", "■C"} << ""
                                    << "1" << QStringList{"0:■A", "1:■C"};
        QTest::newRow("book order") << 2 << QStringList{"■A", "B", "■C"} << "■C,B,■A"
                                    << "1" << QStringList{"0:■C", "1:■A"};
        QTest::newRow("two copies") << 1 << QStringList{"■A", "■B"} << ""
                                    << "2" << QStringList{"0:■A", "1:■A", "2:■B", "3:■B"};
        QTest::newRow("one member") << 1 << QStringList{"■A", "B"} << ""
                                    << "1" << QStringList{"0:■A"};
        QTest::newRow("mode 3") << 3 << QStringList{"■A"} << ""
                                << "1" << QStringList{};
        QTest::newRow("no marked member") << 1 << QStringList{"A", "B"} << ""
                                          << "1" << QStringList{};
        QTest::newRow("lists disagree") << 2 << QStringList{"■A", "B"} << "■A,■B"
                                        << "1" << QStringList{"0:■A"};
        QTest::newRow("traversal name") << 2 << QStringList{"■A", "■B"} << "■../■A,■B"
                                        << "1" << QStringList{"0:■B"};
    }
    // Group 5 gets every name of the row, each with postal code 100, and PrintGroup writes all
    // pages into one document.
    void printGroup() {
        QFETCH(int, mode);
        QFETCH(QStringList, names);
        QFETCH(QString, order);
        QFETCH(QString, copies);
        QFETCH(QStringList, printed);
        Desk desk;
        for (const QString& name : names)
            desk.member(5, name, "100");
        // A file in Mem_Data, outside the group folder, for the traversal row; every row prints
        // only members of group 5.
        WriteLines(desk.dir.path() + "/Mem_Data/■..", {"outside"});
        // An empty order becomes an empty list, because splitting an empty string would give one
        // empty name instead.
        AddressBookGroup group{mode, desk.group(5), GroupEntries(desk.group(5)),
                               order.isEmpty() ? QStringList{} : order.split(u',')};
        desk.settings.setCopies(copies);
        RecordingSurface surface;
        LabelBuff labelBuff(PrintFontName(0));
        const GroupPrintResult result =
            PrintGroup(desk.record, desk.settings, surface, labelBuff,
                       desk.workspace.folders.programFolder, group, desk.dialogs);
        QCOMPARE(PrintedNames(surface), printed);
        QCOMPARE(surface.documentsEnded, 1);
        // result.printed counts members, so with "two copies" 2 members times 2 copies match the 4
        // printed names.
        QCOMPARE(result.printed * copies.toInt(), printed.size());
        QVERIFY(desk.dialogs.shown.isEmpty());

        // The same run again gives the same pages.
        RecordingSurface again;
        PrintGroup(desk.record, desk.settings, again, labelBuff,
                   desk.workspace.folders.programFolder, group, desk.dialogs);
        QCOMPARE(PrintedNames(again), printed);
    }

    // An empty group shows an information message and opens no document.
    void emptyGroupAndCancel() {
        Desk desk;
        RecordingSurface surface;
        LabelBuff labelBuff(PrintFontName(0));
        AddressBookGroup empty{1, desk.group(9), {}, {}};
        PrintGroup(desk.record, desk.settings, surface, labelBuff, {}, empty, desk.dialogs);
        QCOMPARE(desk.dialogs.shown.size(), 1);
        QCOMPARE(desk.dialogs.shown[0].text, QStringLiteral("このグループには登録がありません"));
        QCOMPARE(desk.dialogs.shown[0].icon, MessageIcon::Information);
        QCOMPARE(surface.documentsEnded, 0);

        for (const char* name : {"■A", "■B", "■C"})
            desk.member(4, name, "1");
        AddressBookGroup group{1, desk.group(4), GroupEntries(desk.group(4)), {}};
        // The callback gets the count printed and the count marked and tells whether to go on. It
        // returns true at 0 printed of 3 and false at 1. So the run stops after one member and
        // reports cancelled, yet it still ends its document.
        const GroupPrintResult result =
            PrintGroup(desk.record, desk.settings, surface, labelBuff, {}, group, desk.dialogs,
                       [](int printed, int marked) { return marked == 3 && printed < 1; });
        QVERIFY(result.cancelled);
        QCOMPARE(result.printed, 1);
        QCOMPARE(surface.documentsEnded, 1); // ended cleanly
    }

    // mem5.sys in mode 2 with group "007" points at Gro7. The order file's quotes and spaces are
    // dropped, and names run on across both lines. Only four are kept because the folder holds
    // four members, so ■E and ■F never appear.
    void modeTwoReadsAsManyNamesAsTheFolderHolds() {
        Desk desk;
        for (const char* name : {"■A", "■B", "■C", "■D"})
            desk.member(7, name, "1");
        WriteLines(desk.data("mem5.sys"), {"2", "007"});
        WriteLines(desk.data("pwMemNList.sys"), {"\"■D\", ■C", "■B,■A,■E,■F"});
        const ImportOutcome outcome = ImportFromAddressBook(desk.workspace, desk.launcher);
        QCOMPARE(outcome.kind, ImportOutcome::Group);
        QCOMPARE(outcome.group.folder, desk.group(7));
        QCOMPARE(outcome.group.bookOrder, (QStringList{"■D", "■C", "■B", "■A"}));
    }

    void handoffFilesForAStandardSlip() {
        Desk desk;
        // Fields 0 to 5 are the recipient, 6 and 11 the sender's postal code and name, 12 to 14
        // the reception date, and 19 and 20 two item lines.
        const QList<QPair<int, QString>> fields{
            {0, "100-0001"}, {1, "03"},    {2, "東京"},  {3, "1-2-3"}, {4, "ビル5F"},
            {5, "A,B"},      {6, "530"},   {11, "佐藤"}, {12, "26"},   {13, "12"},
            {14, "11"},      {19, "菓子"}, {20, "茶"}};
        for (const auto& [n, text] : fields)
            desk.record.setField(n, text);
        QVERIFY(WriteAddressBookHandoff(desk.record, desk.workspace.folders.dataFolder));
        // mem5r.sys starts with the recipient's postal code and fields 2 to 5, the comma of field
        // 5 written as #$%&. Then come an empty line, the phone from field 1 and 14 empty lines.
        // The sender section follows, framed by header lines: the date joins fields 12 to 14 as
        // 26年12月11日, and each item line is followed by one space.
        QStringList expected{"[SendData]", "100-0001", "東京", "1-2-3",
                             "ビル5F",     "A#$%&B",   "",     "03"};
        expected << QStringList(14, QString());
        expected << "-----送状情報-----"
                 << "(送元)郵便番号:530"
                 << "(送元)住所１　:"
                 << "(送元)住所２　:"
                 << "(送元)住所３　:"
                 << "(送元)お名前　:佐藤"
                 << "(送元)電話番号:"
                 << "受付日　:26年12月11日"
                 << "品　名　:菓子 茶 "
                 << "-----送状情報-----"
                 << "[TextEnd]";
        // Every line, the last one too, ends in CR LF, and the file is compared as code page 932
        // bytes.
        QCOMPARE(Bytes(desk.data("mem5r.sys")), *EncodeCp932(expected.join("\r\n") + "\r\n"));

        QVERIFY(WriteDeliveryNoteHandoff(desk.record, desk.workspace.folders.dataFolder));
        // fromSR.sys: 10 empty lines, the date as 26/12/11 and 5 empty lines. Then come the postal
        // code, field 2, fields 3 and 4 joined with no space, field 5 with its marker, the phone,
        // and 5 empty lines.
        QStringList note = QStringList(10, QString());
        note << "26/12/11" << QStringList(5, QString()) << "100-0001"
             << "東京"
             << "1-2-3ビル5F"
             << "A#$%&B"
             << "03" << QStringList(5, QString());
        QCOMPARE(Bytes(desk.data("fromSR.sys")), *EncodeCp932(note.join("\r\n") + "\r\n"));
        // A standard slip writes no gift table.
        QVERIFY(!QFile::exists(desk.data("kv_gift.sys")));
    }

    void handoffFilesForAGiftSlip() {
        Desk desk;
        desk.record.selectKind(SlipKind::Gift);
        QVERIFY(WriteDeliveryNoteHandoff(desk.record, desk.workspace.folders.dataFolder));
        // An empty gift slip still writes kv_gift.sys, with all 64 lines empty.
        QStringList empty = QStringList(64, QString());
        QCOMPARE(Bytes(desk.data("kv_gift.sys")), *EncodeCp932(empty.join("\r\n") + "\r\n"));

        // Item, quantity and unit price of the first gift row; the record computes the row amount
        // 2 × 500 = 1000 into field 41.
        desk.record.setField(38, "りんご");
        desk.record.setField(39, "2");
        desk.record.setField(40, "500");
        QCOMPARE(desk.record.field(41), QStringLiteral("1000"));
        const QStringList mem5r = AddressBookHandoffLines(desk.record);
        QCOMPARE(mem5r.at(30), QStringLiteral("りんご#$%&2#$%&500#$%&1000"));
        QCOMPARE(mem5r.at(31), QStringLiteral("-----送状情報-----"));
        QCOMPARE(mem5r.at(32), QStringLiteral("[TextEnd]"));
        const QStringList gift = GiftTableLines(desk.record);
        QCOMPARE(gift.size(), 64);
        QCOMPARE(gift.mid(0, 5), (QStringList{"りんご", "2", "500", "1000", ""}));
        QCOMPARE(gift.mid(30, 4), (QStringList{"1000", "", "", "1000"}));
    }

    void handoffThatCannotBeWritten() {
        Desk desk;
        // A missing target folder makes the write fail; the result converts to false and carries a
        // non-empty error text.
        const WriteResult written =
            WriteAddressBookHandoff(desk.record, desk.dir.path() + "/no/such");
        QVERIFY(!written);
        QVERIFY(!written.error.isEmpty());
    }

    void batchPrintsAGroup() {
        Desk desk;
        for (const char* name : {"■A", "B", "■C"})
            desk.member(2, name, "1");
        SlipRecord slip;
        PrintSettings settings;
        const QString slipFile = desk.dir.path() + "/slip.txt";
        QVERIFY(SaveSlipFile(slipFile, slip, settings));
        // The batch program runs as a separate process with the temporary home as its environment.
        // Two marked members (■A and ■C) with -n 2 make 2 × 2 = 4 pages, which pdfinfo's Pages
        // line has to show.
        QProcess batch;
        batch.setProcessEnvironment(HomeEnvironment(desk.dir.path()));
        const QString pdf = desk.dir.path() + "/group.pdf";
        batch.start(SORANO_BATCH, {"-o", pdf, "-n", "2", "--group", desk.group(2), slipFile});
        QVERIFY(batch.waitForFinished(60000));
        QCOMPARE(batch.exitCode(), 0);
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(R"(Pages:\s+4\n)")));

        // A group with no marked member prints nothing and says so.
        desk.member(7, "A", "1");
        // Removing the earlier PDF first lets the last check tell that this run wrote none.
        QFile::remove(pdf);
        batch.start(SORANO_BATCH, {"-o", pdf, "--group", desk.group(7), slipFile});
        QVERIFY(batch.waitForFinished(60000));
        // Exit code 2, with the message on standard error, marks a group that gives nothing to
        // print.
        QCOMPARE(batch.exitCode(), 2);
        QCOMPARE(QString::fromUtf8(batch.readAllStandardError()),
                 QStringLiteral("sorano-batch: the group folder %1 holds no marked member that "
                                "can be read\n")
                     .arg(desk.group(7)));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(AddressBookTest)
#include "tst_address_book.moc"
