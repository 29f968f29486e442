// The print journal: a row for every printed slip from every print path, the exact slip kept
// for a reprint, group runs that resume where they stopped, and printing that goes on when
// the journal cannot be written.

#include "application/PrintJournal.h"
#include "core/SlipFields.h"
#include "core/SlipMarks.h"
#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "core/Cp932Text.h"
#include "editor/HistoryDialog.h"
#include "editor/MainWindow.h"

#include "ProgramRun.h"
#include "ProgramWindow.h"
#include "RecordingSurface.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

// A throwaway home for one test: the batch program is run with this directory as its home, and the
// tests then read the journal at journal() inside it, so every print a test makes lands in a file
// that disappears with the directory.
struct Home {
    QTemporaryDir dir;
    QString data() const { return dir.path() + "/share/Sorano"; }
    QString journal() const { return data() + "/journal.sqlite"; }

    // sorano-batch with this home; its stderr in `err`.
    int batch(const QStringList& arguments, QString* err = nullptr, QString* out = nullptr) {
        // The exit code is returned. The error and output text are copied only into the pointers
        // that are given; a null pointer leaves that stream unread.
        const ProgramRun run = RunProgram(SORANO_BATCH, arguments, dir.path());
        if (err)
            *err = run.err;
        if (out)
            *out = run.out;
        return run.exitCode;
    }
    // Writes a slip file into the home with the given recipient name, one recipient address line
    // and one item line, using default print settings. The path is returned whether or not the
    // save worked.
    QString slip(const QString& name, const QString& recipient) {
        SlipRecord record;
        PrintSettings settings;
        record.setField(Name(Recipient), recipient);
        record.setField(AddressLine(Recipient, 0), QStringLiteral("東京都港区1-1"));
        record.setField(ItemLine(0), QStringLiteral("りんご"));
        const QString path = dir.filePath(name);
        // QVERIFY returns from the function it sits in, which must return void, so it is wrapped
        // in a lambda here. A failed save marks the test as failed, but slip() still goes on to
        // return the path.
        [&] { QVERIFY(SaveSlipFile(path, record, settings)); }();
        return path;
    }
};

// pdftotext with -bbox writes to standard output ("-") every word of the PDF with its box. The
// tests compare only what follows the first "<page", so the document head in front of the pages is
// left out of the comparison.
QString Text(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-bbox", pdf, "-"});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the "Pages:" line that pdfinfo prints. The result is -1 when no such line appears, for
// instance when the PDF could not be read.
int Pages(const QString& pdf) {
    QProcess process;
    process.start("pdfinfo", {pdf});
    process.waitForFinished();
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))")
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The window over a home, started, printing to a recording printer named "Slips".
struct PrintingWindow : ProgramWindow {
    // Stands in for the real printers. Each test reads back from its surface what was drawn and
    // how many documents were ended.
    RecordingPrinters printers;
    // The recording printers are handed to the window before start(), and the printer "Slips" is
    // chosen only once the window has started.
    explicit PrintingWindow(const QString& home) : ProgramWindow(home) {
        window.setPrinterSurfaces(printers);
        start();
        settings.setCurrentPrinter("Slips");
    }
};

} // namespace

// Each slot builds its own home or temporary journal, so no test depends on rows left behind by
// another.
class PrintJournalTest : public QObject {
    Q_OBJECT

private slots:
    // Two slips from the batch printer: two rows, newest first, with their recipients, and
    // the kept slip file reprints the very same page.
    void batchRowsAndExactReprint() {
        Home home;
        const QString a = home.slip("a.txt", QStringLiteral("青木"));
        const QString b = home.slip("b.txt", QStringLiteral("馬場"));
        const QString pdf = home.dir.filePath("two.pdf");
        // Both slips go in one run into one PDF, so the journal should end up with exactly one row
        // per slip.
        QCOMPARE(home.batch({"-o", pdf, a, b}), 0);
        PrintJournal journal(home.journal());
        // Empty words match every row. Rows come back newest first, so b, which was printed after
        // a, is rows[0].
        const QList<JournalEntry> rows = journal.search({});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].recipientName, QStringLiteral("馬場"));
        QCOMPARE(rows[1].recipientName, QStringLiteral("青木"));
        QCOMPARE(rows[0].source, QStringLiteral("batch"));
        QCOMPARE(rows[0].status, QStringLiteral("sent"));
        // Slips printed in one batch run share one run id.
        QCOMPARE(rows[0].runId, rows[1].runId);
        QCOMPARE(rows[1].recipientAddress, QStringLiteral("東京都港区1-1"));
        QVERIFY(rows[1].printedAt.isValid());
        QCOMPARE(journal.search(QStringLiteral("青")).size(), 1);
        // Passing tomorrow's date as the second argument finds none of today's rows.
        QCOMPARE(journal.search({}, QDate::currentDate().addDays(1)).size(), 0);

        const QString kept = home.dir.filePath("kept.txt");
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // search() leaves the stored slip bytes out of each entry. slipOf(id) fetches them for
        // that one row.
        QVERIFY(rows[1].slip.isEmpty()); // fetched when wanted
        file.write(journal.slipOf(rows[1].id));
        file.close();
        const QString original = home.dir.filePath("original.pdf");
        const QString again = home.dir.filePath("again.pdf");
        // Both the first slip and the kept copy are printed with --no-journal, so the reprint
        // check adds no rows. Their pages must then match word for word and box for box.
        QCOMPARE(home.batch({"-o", original, "--no-journal", a}), 0);
        QCOMPARE(home.batch({"-o", again, "--no-journal", kept}), 0);
        QCOMPARE(Text(again).section("<page", 1), Text(original).section("<page", 1));
        QCOMPARE(PrintJournal(home.journal()).search({}).size(), 2); // --no-journal
    }

    // --from 3 on a group of five prints members 3 to 5; --journal lists them.
    void groupFromAMember() {
        Home home;
        const QString folder = home.dir.filePath("Gro1");
        QDir().mkpath(folder);
        // Five members, ■1 to ■5, written as CRLF lines. The fifth line of each is that member's
        // name, 宛先1 to 宛先5. The error check further down counts exactly these five as marked
        // members.
        for (int i = 1; i <= 5; ++i) {
            QFile member(folder + QStringLiteral("/■%1").arg(i));
            QVERIFY(member.open(QIODevice::WriteOnly));
            member.write(QStringLiteral("100\r\n住所\r\n\r\n\r\n宛先%1\r\n\r\n03\r\n")
                             .arg(i)
                             .toUtf8()); // the name needs no code page 932 byte here
        }
        // The slip given with the group is written with an empty recipient name.
        const QString slip = home.slip("s.txt", QString());
        const QString pdf = home.dir.filePath("group.pdf");
        // --from 3 out of five members prints members 3, 4 and 5, so the PDF has 3 pages.
        QCOMPARE(home.batch({"-o", pdf, "--group", folder, "--from", "3", slip}), 0);
        QCOMPARE(Pages(pdf), 3);
        QString out;
        // --journal writes the journal to standard output as tab-separated lines: one line of
        // column names, then one line per row.
        QCOMPARE(home.batch({"--journal"}, nullptr, &out), 0);
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        // Four lines: the header plus the three members that were printed.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith("id\tprinted_at\tsource\trun_id\tmember_index\tgroup_folder\t"));
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(lines[i].section(u'\t', 4, 4), QString::number(i + 2));
            QCOMPARE(lines[i].section(u'\t', 5, 5), folder);
            QCOMPARE(lines[i].section(u'\t', 3, 3), lines[1].section(u'\t', 3, 3));
        }
        QVERIFY(!lines[1].section(u'\t', 3, 3).isEmpty());

        QString err;
        // --from 6 points past the last of the five members. The run fails with exit code 2 and a
        // single line that names the folder and its member count.
        QCOMPARE(home.batch({"-o", pdf, "--group", folder, "--from", "6", slip}, &err), 2);
        QCOMPARE(err, QStringLiteral("sorano-batch: --from 6: the group folder %1 has 5 marked members\n")
                          .arg(folder));
    }

    // A printed slip's row, every column read by its name from the file, against what was
    // printed: a column stored in another's place cannot pass.
    void everyColumnOfARow() {
        Home home;
        PrintingWindow program(home.dir.path());
        program.settings.setCopies(QStringLiteral("3"));
        // Paper number 256, width 254 and height 127 must come back in the paper column as "256
        // 254x127": the number, a blank, then width x height.
        program.settings.setPaper(PrintSettings::PaperNumber, QStringLiteral("256"));
        program.settings.setPaper(PrintSettings::PaperWidth, QStringLiteral("254"));
        program.settings.setPaper(PrintSettings::PaperHeight, QStringLiteral("127"));
        // Every recipient and sender field is typed here, so any column taken from the wrong field
        // shows up as a mismatch below.
        const struct {
            int field;
            const char* text;
        } typed[] = {
            {PostalCode(Recipient), "100-0005"},   {Telephone(Recipient), "03-1111-2222"},
            {AddressLine(Recipient, 0), "東京都千代田区丸の内1-1"},
            {AddressLine(Recipient, 1), "丸の内ビル"}, {AddressLine(Recipient, 2), "3階"},
            {Name(Recipient), "青木 一郎"},         {PostalCode(Sender), "530-0001"},
            {Telephone(Sender), "06-3333-4444"},   {AddressLine(Sender, 0), "大阪府大阪市北区梅田1-1"},
            {Name(Sender), "ソラノ商店"},           {ItemLine(0), "りんご"},
            {ItemLine(1), "みかん"},
        };
        for (const auto& t : typed)
            program.record.setField(t.field, QString::fromUtf8(t.text));
        program.window.printSlip();

        // The address lines are joined with single blanks, so three lines become one string; the
        // two item lines are joined the same way. job_id is 0 with the recording printer. marks is
        // empty because no marks were selected.
        const QList<std::pair<const char*, QVariant>> expected = {
            {"source", "window"},
            {"member_index", 0},
            {"group_folder", ""},
            {"printer", "Slips"},
            {"paper", "256 254x127"},
            {"kind", SlipKindCaption(SlipKind::Standard)},
            {"copies", 3},
            {"recipient_postal", "100-0005"},
            {"recipient_name", "青木 一郎"},
            {"recipient_address", "東京都千代田区丸の内1-1 丸の内ビル 3階"},
            {"recipient_phone", "03-1111-2222"},
            {"sender_name", "ソラノ商店"},
            {"items", "りんご みかん"},
            {"job_id", 0},
            {"status", "sent"},
            {"marks", ""},
        };
        {
            // The file is opened directly under its own connection name so each column can be read
            // by its name. The inner block destroys db and row before removeDatabase runs; Qt
            // warns when a connection is removed while it is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "columns");
            db.setDatabaseName(home.journal());
            QVERIFY(db.open());
            QSqlQuery row(db);
            QVERIFY(row.exec("SELECT * FROM printed") && row.next());
            // On a mismatch, the column's name and the value actually stored are shown.
            for (const auto& [column, value] : expected)
                QVERIFY2(row.value(column) == value,
                         qPrintable(QStringLiteral("%1: %2").arg(column, row.value(column).toString())));
            QVERIFY(!row.value("run_id").toString().isEmpty());
            QVERIFY(QDateTime::fromString(row.value("printed_at").toString(), Qt::ISODate).isValid());
            // The slip column holds the slip file's bytes in code page 932 with CRLF line ends.
            // Decoded and split, its leading lines must equal the lines the typed record and
            // settings would write as a slip file.
            QCOMPARE(DecodeCp932(row.value("slip").toByteArray()).split(QStringLiteral("\r\n")).mid(0, 111),
                     SlipFileLines(program.record, program.settings));
            // One print makes exactly one row.
            QVERIFY(!row.next());
        }
        QSqlDatabase::removeDatabase("columns");
        program.window.close();
    }

    // A journal that cannot be written: the slips print all the same, with one note.
    // A journal of the first version (no search index) is brought up to date when it opens
    // and keeps its rows; one of a newer version than this program is left alone.
    void olderJournalsAreMigrated() {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "first-version");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The first version's table, made by hand. It has no search_text column, which the
            // current journal's inserts use.
            QVERIFY(q.exec("CREATE TABLE printed (id INTEGER PRIMARY KEY, printed_at TEXT NOT NULL,"
                           " source TEXT NOT NULL, run_id TEXT NOT NULL, member_index INTEGER NOT NULL"
                           " DEFAULT 0, group_folder TEXT NOT NULL DEFAULT '', printer TEXT, paper TEXT,"
                           " kind TEXT, copies INTEGER, recipient_postal TEXT, recipient_name TEXT,"
                           " recipient_address TEXT, recipient_phone TEXT, sender_name TEXT, items TEXT,"
                           " job_id INTEGER, status TEXT NOT NULL, slip BLOB)"));
            // The old row's postal code is stored with its hyphen, so the later search for
            // "1000005" can only succeed if opening the journal builds normalised search text for
            // rows that already exist.
            QVERIFY(q.exec("INSERT INTO printed (printed_at, source, run_id, status, recipient_name,"
                           " recipient_postal) VALUES ('2026-12-01T10:00:00', 'batch', 'r1', 'sent',"
                           " '古い行', '100-0005')"));
            // user_version is the version mark that the journal reads when it opens the file.
            QVERIFY(q.exec("PRAGMA user_version=1"));
        }
        QSqlDatabase::removeDatabase("first-version");
        {
            PrintJournal journal(path);
            QCOMPARE(journal.search(QStringLiteral("古い")).size(), 1);
            QCOMPARE(journal.search(QStringLiteral("1000005")).size(), 1); // searchable as new rows
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "migrated");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // After the journal has been opened once, an object named printed_lookup must exist in
            // the schema.
            QVERIFY(q.exec("SELECT count(*) FROM sqlite_master WHERE name = 'printed_lookup'") && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            // A version mark above this program's. The journal must then refuse the file: search()
            // finds nothing and error() holds a reason.
            QVERIFY(q.exec("PRAGMA user_version=9"));
        }
        QSqlDatabase::removeDatabase("migrated");
        PrintJournal newer(path);
        QVERIFY(newer.search({}).isEmpty());
        QVERIFY(!newer.error().isEmpty());
    }

    void unwritableJournalStillPrints() {
        Home home;
        // A directory sits where the SQLite file should be, so the journal cannot be opened for
        // writing.
        QVERIFY(QDir().mkpath(home.journal())); // a folder in the journal's place
        const QString a = home.slip("a.txt", QStringLiteral("青木"));
        const QString pdf = home.dir.filePath("a.pdf");
        QString err;
        // The same slip is printed twice. Both pages must still come out, with exit code 0 and
        // only one line of note on stderr, not one per slip.
        QCOMPARE(home.batch({"-o", pdf, a, a}, &err), 0);
        QCOMPARE(Pages(pdf), 2);
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY2(err.startsWith("sorano-batch: note: the journal "), qPrintable(err));

        // The window over the same home: both prints end their documents, and only one message is
        // shown for both.
        PrintingWindow program(home.dir.path());
        RecordingPrinters& printers = program.printers;
        program.window.printSlip();
        program.window.printSlip();
        QCOMPARE(printers.surface.documentsEnded, 2);
        QCOMPARE(program.dialogs.shown.size(), 1);
        QVERIFY(program.dialogs.shown[0].text.startsWith(QStringLiteral("印刷履歴に記録できませんでした。")));
    }

    // The window's prints are kept; a group run that stopped is offered to go on from there.
    void windowRowsAndResumedGroup() {
        Home home;
        QDir().mkpath(home.data());
        QFile(home.data() + "/mem23L.ini").open(QIODevice::WriteOnly);
        QFile mem5(home.data() + "/mem5.sys");
        QVERIFY(mem5.open(QIODevice::WriteOnly));
        // The program's data files for this home: an empty mem23L.ini and a two-line mem5.sys,
        // plus a group folder Gro3 with three members, ■A to ■B to ■C.
        mem5.write("1\r\n03\r\n");
        mem5.close();
        const QString folder = home.dir.path() + "/Mem_Data/Gro3";
        QDir().mkpath(folder);
        for (const char* name : {"■A", "■B", "■C"}) {
            QFile member(folder + "/" + QString::fromUtf8(name));
            QVERIFY(member.open(QIODevice::WriteOnly));
            member.write("100\r\nAddress\r\n\r\n\r\nName\r\n\r\n03\r\n");
        }
        ProgramWindow program(home.dir.path());
        RecordingPrinters printers;
        program.window.setPrinterSurfaces(printers);
        QCOMPARE(program.start({"papp5"}), Session::Start::ShowWindow);
        program.settings.setCurrentPrinter("Slips");

        // refuseDocument counts documents from 0, so 1 refuses the second member's job. Member 1
        // is recorded as sent, member 2 as failed, and the run stops before member 3. That leaves
        // two rows, and memberIndex counts from 1.
        printers.surface.spools = true;
        printers.surface.refuseDocument = 1; // the second member's job
        program.window.printGroup();
        PrintJournal journal(home.journal());
        QList<JournalEntry> rows = journal.search({});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].memberIndex, 2);
        QCOMPARE(rows[0].status, QStringLiteral("failed"));
        QCOMPARE(rows[1].status, QStringLiteral("sent"));

        // A fresh surface with nothing refused, still spooling.
        printers.surface = RecordingSurface();
        printers.surface.spools = true;
        program.dialogs.answers = {MessageAnswer::Yes};
        const qsizetype before = program.dialogs.shown.size();
        // The question stays open a while: no progress may cover it meanwhile.
        program.dialogs.answerAfterMs = 900;
        bool progressOverQuestion = false;
        QTimer::singleShot(700, &program.window, [&] {
            for (QProgressDialog* progress : program.window.findChildren<QProgressDialog*>())
                progressOverQuestion = progressOverQuestion || progress->isVisible();
        });
        program.window.printGroup();
        // Set back to 0 so that later questions are answered at once.
        program.dialogs.answerAfterMs = 0;
        QVERIFY(!progressOverQuestion);
        // Exactly one new message: the offer to resume at member 2, where the last run stopped.
        QCOMPARE(program.dialogs.shown.size(), before + 1);
        QVERIFY(program.dialogs.shown.last().text.startsWith(
            QStringLiteral("前回は 2 件目で止まりました。2 件目から続けますか？")));
        rows = journal.search({});
        // Two rows from before, plus members 2 and 3 from this run.
        QCOMPARE(rows.size(), 4); // members 2 and 3 this time
        QCOMPARE(rows[1].memberIndex, 2);
        QCOMPARE(rows[0].memberIndex, 3);
        QCOMPARE(rows[0].source, QStringLiteral("group"));

        // A finished run asks nothing the next time.
        program.window.printGroup();
        // The run finished, so this third run asks nothing and records all three members: 4 + 3 =
        // 7 rows.
        QCOMPARE(program.dialogs.shown.size(), before + 1);
        QCOMPARE(journal.search({}).size(), 7);

        // A run that ended while member 2 went to the queue goes on from member 2, and says
        // that it may have printed; cancelled, nothing prints.
        JournalEntry cut;
        cut.source = "group";
        cut.groupFolder = program.window.group()->folder;
        cut.memberIndex = 2;
        QVERIFY(journal.begin(cut));
        program.dialogs.answers = {MessageAnswer::Cancel};
        // Cancel answers the question, and any input asked for gets no value.
        program.dialogs.inputs = {std::nullopt};
        const int ended = printers.surface.documentsEnded;
        program.window.printGroup();
        QVERIFY2(program.dialogs.shown.last().text.startsWith(
                     QStringLiteral("前回は 2 件目で止まりました。2 件目から続けますか？\n"
                                    "2 件目は送る途中で止まったため、印刷されたかどうか分かりません。")),
                 qPrintable(program.dialogs.shown.last().text));
        // No document was ended, so nothing printed after the cancel.
        QCOMPARE(printers.surface.documentsEnded, ended);
        program.window.close();
    }

    // The history: newest first, searched by words and dates; 開く asks before it replaces a
    // slip being typed, then loads the row exactly as it printed; every row found exports as
    // CSV in either encoding, in the user's words, with formula-like cells made harmless.
    void historyOpensAndExports() {
        Home home;
        PrintingWindow program(home.dir.path());
        // A gift slip for 青木, then a standard slip for 馬場 whose item begins with "=", to test the
        // CSV's handling of formula-like cells.
        program.record.selectKind(SlipKind::Gift);
        program.record.setField(Name(Recipient), QStringLiteral("青木"));
        program.record.setField(GiftCell(0, ItemName), QStringLiteral("お茶"));
        program.window.printSlip();
        program.record.selectKind(SlipKind::Standard);
        program.record.setField(Name(Recipient), QStringLiteral("馬場"));
        program.record.setField(ItemLine(0), QStringLiteral("=HYPERLINK(\"x\")"));
        program.window.printSlip();

        PrintJournal journal(home.journal());
        // Column 2 of the table is the recipient and column 7 the status, shown as 送信済み for
        // "sent". With both rows on screen, there is no more to load and the button is off.
        HistoryDialog history(journal, nullptr);
        QCOMPARE(history.rows().size(), 2);
        QCOMPARE(history.table()->item(0, 2)->text(), QStringLiteral("馬場"));
        QCOMPARE(history.table()->item(0, 7)->text(), QStringLiteral("送信済み"));
        QCOMPARE(history.countLabel()->text(), QStringLiteral("2 件中 2 件を表示"));
        QVERIFY(!history.moreButton()->isEnabled());
        // refresh() applies the words typed in the search box.
        history.searchBox()->setText(QStringLiteral("青"));
        history.refresh();
        QCOMPARE(history.rows().size(), 1);

        // Answering No keeps the typed slip: loadPrintedSlip returns false and the recipient is
        // still 馬場. With Yes, the row's kind and fields replace it.
        program.dialogs.answers = {MessageAnswer::No};
        QVERIFY(!program.window.loadPrintedSlip(history.rows()[0]));
        QVERIFY(program.dialogs.shown.last().text.startsWith(
            QStringLiteral("入力中の送り状を、印刷履歴の送り状で置き換えますか？")));
        QCOMPARE(program.record.field(Name(Recipient)), QStringLiteral("馬場"));
        program.dialogs.answers = {MessageAnswer::Yes};
        QVERIFY(program.window.loadPrintedSlip(history.rows()[0]));
        QCOMPARE(program.record.currentKind(), SlipKind::Gift);
        QCOMPARE(program.record.field(Name(Recipient)), QStringLiteral("青木"));
        QCOMPARE(program.record.field(GiftCell(0, ItemName)), QStringLiteral("お茶"));

        // The search is cleared so that the export holds both rows.
        history.searchBox()->clear();
        history.refresh();
        const QString csv = home.dir.filePath("history.csv");
        // true writes code page 932. EncodeCp932 returns an optional, dereferenced here, and the
        // file must start with the header in that encoding.
        QVERIFY(history.exportCsv(csv, true));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains(*EncodeCp932(QStringLiteral("青木"))));
        QVERIFY(bytes.startsWith(*EncodeCp932(QStringLiteral("印刷日時,"))));
        file.close();
        // false writes UTF-8 with the byte order mark EF BB BF in front of the header.
        QVERIFY(history.exportCsv(csv, false));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray utf8 = file.readAll();
        QVERIFY(utf8.startsWith("\xEF\xBB\xBF" + QStringLiteral("印刷日時,").toUtf8()));
        const QStringList lines = QString::fromUtf8(utf8).split(QStringLiteral("\r\n"));
        QVERIFY2(lines[1].contains(QStringLiteral(",\"'=HYPERLINK(\"\"x\"\")\",")), qPrintable(lines[1]));
        // The row ends with the status in words, 送信済み, then the source, 窓, for the window.
        QVERIFY2(lines[1].endsWith(QStringLiteral(",送信済み,窓")), qPrintable(lines[1]));
        program.window.close();
    }

    // A gift slip with its marks (100, 歳暮, ワレモノ, 冷凍) and the receipt service: 再印刷
    // prints the very same page, and the slip being typed in the window stays as it is.
    void reprintIsExactAndLeavesTheWindow() {
        Home home;
        PrintingWindow program(home.dir.path());
        RecordingPrinters& printers = program.printers;
        program.settings.setCopies(QStringLiteral("2"));
        program.record.selectKind(SlipKind::Gift);
        program.record.setField(Name(Recipient), QStringLiteral("青木 一郎"));
        program.record.setField(AddressLine(Recipient, 0), QStringLiteral("東京都港区芝公園4-2-8"));
        program.record.setField(GiftCell(0, ItemName), QStringLiteral("お茶"));
        program.record.setField(GiftCell(0, Quantity), QStringLiteral("2"));
        program.record.setField(GiftCell(0, UnitPrice), QStringLiteral("1500"));
        program.record.select(OptionArray::Option1, 8); // 100
        program.record.select(OptionArray::Option9, 1); // 歳暮
        program.record.select(OptionArray::Option7, 2); // ワレモノ
        program.record.select(OptionArray::Option6, 3); // 冷凍
        program.record.setCheckF(true);
        program.window.printSlip();
        // The first print's placed texts, kept for comparison with the reprint.
        const QList<RecordingSurface::PlacedText> first = printers.surface.texts;
        QVERIFY(first.size() > 10);
        // Each of the four selected marks is drawn as ○ on each of the two copies: 2 × 4 = 8.
        QCOMPARE(std::count_if(first.begin(), first.end(),
                               [](const auto& t) { return t.text == QStringLiteral("○"); }),
                 2 * 4); // four marks on each of two copies

        // The window goes on to another slip of another kind.
        program.record.selectKind(SlipKind::Standard);
        program.record.setField(Name(Recipient), QStringLiteral("馬場"));
        program.settings.setCopies(QStringLiteral("1"));
        // A snapshot of what the window holds now, to prove the reprint leaves it untouched.
        const QStringList typed = SlipFileLines(program.record, program.settings);
        const QString typedMarks = SlipMarksText(program.record);

        // Cleared so that only the reprint's drawing is compared.
        printers.surface.texts.clear();
        printers.surface.pageBreaks = 0;
        const QList<JournalEntry> rows = PrintJournal(home.journal()).search({});
        QCOMPARE(rows.size(), 1);
        // The reprint must match the first print one text at a time, in the same order: same text,
        // position in millimetres and page.
        QVERIFY(program.window.reprintPrintedSlip(rows[0]));
        QCOMPARE(printers.surface.texts.size(), first.size());
        for (qsizetype i = 0; i < first.size(); ++i) {
            QCOMPARE(printers.surface.texts[i].text, first[i].text);
            QCOMPARE(printers.surface.texts[i].xMm, first[i].xMm);
            QCOMPARE(printers.surface.texts[i].yMm, first[i].yMm);
            QCOMPARE(printers.surface.texts[i].page, first[i].page);
        }
        QCOMPARE(SlipFileLines(program.record, program.settings), typed);
        QCOMPARE(SlipMarksText(program.record), typedMarks);
        QCOMPARE(program.record.currentKind(), SlipKind::Standard);
        // The reprint is itself printed, so it adds a second row.
        QCOMPARE(PrintJournal(home.journal()).search({}).size(), 2);
        program.window.close();
    }

    // The history's words: each must be found, in the name, postal code, address or
    // telephone, whatever the width, hyphens and blanks; % and _ are letters like any other.
    void searchIsNormalised_data() {
        // Each case gives the words typed and the names expected, in the order the rows are
        // recorded.
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("found");
        const QStringList all{"山田 太郎", "ﾔﾏﾀﾞ商店", "50%引 センター", "a_b 株式会社"};
        // The stored postal code is 100-0005. Without its hyphen, in full width, or with the minus
        // sign U+2212, it must still be found.
        QTest::newRow("postal code without hyphen") << "1000005" << QStringList{"山田 太郎"};
        QTest::newRow("postal code full width") << "１００－０００５" << QStringList{"山田 太郎"};
        QTest::newRow("postal code, Mac minus") << "100−0005" << QStringList{"山田 太郎"};
        QTest::newRow("telephone, plain digits") << "0312345678" << QStringList{"山田 太郎"};
        QTest::newRow("telephone, written out") << "03-1234-5678" << QStringList{"山田 太郎"};
        QTest::newRow("two words, address and name") << "千代田区 山田" << QStringList{"山田 太郎"};
        QTest::newRow("two words, full-width blank") << "千代田区　山田" << QStringList{"山田 太郎"};
        QTest::newRow("name without its blank") << "山田太郎" << QStringList{"山田 太郎"};
        // Every word must be found in one row. 千代田区 is only in 山田's row and 商店 only in ﾔﾏﾀﾞ商店's
        // row, so nothing matches.
        QTest::newRow("words that meet in no row") << "千代田区 商店" << QStringList{};
        // Half-width ﾔﾏﾀﾞ is four characters, ﾀﾞ being two, yet the full-width ヤマダ must still find
        // it.
        QTest::newRow("half-width kana found by full width") << "ヤマダ" << QStringList{"ﾔﾏﾀﾞ商店"};
        QTest::newRow("full-width digits in the address") << "丸の内１" << QStringList{"山田 太郎"};
        // As a LIKE wildcard, % would match every row; here it matches only the row whose name
        // holds a %.
        QTest::newRow("percent is a letter") << "%" << QStringList{"50%引 センター"};
        QTest::newRow("underscore is a letter") << "a_b" << QStringList{"a_b 株式会社"};
        // 50%引 has a 5 followed by 0. If _ were a wildcard that would match, but _ is only a
        // letter, so nothing is found.
        QTest::newRow("underscore matches no other letter") << "5_" << QStringList{};
        QTest::newRow("upper-case Latin") << "A_B" << QStringList{"a_b 株式会社"};
        // Only blanks count as nothing typed, and then all four rows are found.
        QTest::newRow("nothing typed") << "  " << all;
    }
    void searchIsNormalised() {
        QFETCH(QString, words);
        QFETCH(QStringList, found);
        QTemporaryDir dir;
        // A new journal in an empty directory. record() writes a finished row directly, without
        // printing.
        PrintJournal journal(dir.filePath("journal.sqlite"));
        const struct {
            const char* name;
            const char* postal;
            const char* address;
            const char* phone;
        } rows[] = {
            {"山田 太郎", "100-0005", "東京都千代田区丸の内1-1", "03-1234-5678"},
            {"ﾔﾏﾀﾞ商店", "530-0001", "大阪府大阪市北区梅田1", "06(6345)0000"},
            {"50%引 センター", "060-0001", "北海道札幌市中央区北1条西2", ""},
            {"a_b 株式会社", "812-0011", "福岡県福岡市博多区博多駅前5", ""},
        };
        for (const auto& row : rows) {
            JournalEntry entry;
            entry.source = "window";
            entry.status = "sent";
            entry.recipientName = QString::fromUtf8(row.name);
            entry.recipientPostal = QString::fromUtf8(row.postal);
            entry.recipientAddress = QString::fromUtf8(row.address);
            entry.recipientPhone = QString::fromUtf8(row.phone);
            QVERIFY(journal.record(entry));
        }
        QStringList names;
        for (const JournalEntry& row : journal.search(words))
            names.prepend(row.recipientName); // oldest first, as recorded
        QCOMPARE(names, found);
        // count() with these words and the two other parts empty must agree with the number
        // search() found.
        QCOMPARE(journal.count({words, {}, {}}), std::optional<int>(int(found.size())));
    }

    // 100,000 rows: the history says how many it found and shows them a page at a time; the
    // CSV holds every one. A journal that cannot be read says where and why, and exports
    // nothing.
    void manyRowsAndAnUnreadableJournal() {
        QTemporaryDir dir;
        const QString path = dir.filePath("journal.sqlite");
        constexpr int Rows = 100000;
        {
            PrintJournal journal(path);
            // Opening a new path creates the file and its tables, ready for the direct inserts
            // below.
            QVERIFY(journal.search({}).isEmpty()); // made, with its tables
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fill");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // One transaction around all the inserts; without it, each insert would commit on its
            // own. search_text is set to the name, so the inserted rows can be found by the search
            // below.
            QVERIFY(q.exec("BEGIN"));
            QVERIFY(q.prepare("INSERT INTO printed (printed_at, source, run_id, status, "
                              "recipient_name, search_text) VALUES (?, 'batch', 'r', 'sent', ?, ?)"));
            const QDateTime start(QDate(2026, 1, 1), QTime(9, 0));
            for (int i = 0; i < Rows; ++i) {
                // The rows are one minute apart, so a higher i is always newer.
                q.addBindValue(start.addSecs(i * 60).toString(Qt::ISODate));
                q.addBindValue(QStringLiteral("顧客%1").arg(i));
                q.addBindValue(QStringLiteral("顧客%1").arg(i));
                QVERIFY(q.exec());
            }
            QVERIFY(q.exec("COMMIT"));
        }
        QSqlDatabase::removeDatabase("fill");
        PrintJournal journal(path);
        HistoryDialog history(journal, nullptr);
        // The first page holds 2,000 rows, and the counts are shown with thousands separators. The
        // newest row, 顧客99999, comes first.
        QCOMPARE(history.countLabel()->text(), QStringLiteral("100,000 件中 2,000 件を表示"));
        QCOMPARE(history.rows().first().recipientName, QStringLiteral("顧客99999"));
        QVERIFY(history.moreButton()->isEnabled());
        // Each showMore adds another 2,000 rows. Row 2000 is 99999 − 2000, that is 顧客97999.
        history.showMore();
        QCOMPARE(history.countLabel()->text(), QStringLiteral("100,000 件中 4,000 件を表示"));
        QCOMPARE(history.rows()[2000].recipientName, QStringLiteral("顧客97999"));
        const QString csv = dir.filePath("all.csv");
        // The export holds every row found, not only the 4,000 on screen.
        QVERIFY(history.exportCsv(csv, false));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), Rows + 2); // the names' line, every row, and the empty end
        // lines[0] is the header and lines[1] the newest row, so lines[100000] is the oldest, 顧客0.
        QVERIFY(lines[Rows].contains(QStringLiteral("顧客0,").toUtf8()));
        history.searchBox()->setText(QStringLiteral("顧客9999"));
        history.refresh();
        // 顧客9999 plus 顧客99990 to 顧客99999 make 11, fewer than a page, so the button is off.
        QCOMPARE(history.countLabel()->text(), QStringLiteral("11 件中 11 件を表示"));
        QVERIFY(!history.moreButton()->isEnabled());

        const QString folder = dir.filePath("folder.sqlite");
        QVERIFY(QDir().mkpath(folder)); // a folder where the journal should be
        // The path is a directory, so the journal cannot be read. The history must say so with the
        // path, show no rows, and leave no CSV file behind.
        PrintJournal unreadable(folder);
        HistoryDialog broken(unreadable, nullptr);
        QVERIFY(broken.rows().isEmpty());
        QVERIFY2(broken.countLabel()->text().startsWith(QStringLiteral("印刷履歴を開けません。\n") + folder),
                 qPrintable(broken.countLabel()->text()));
        QVERIFY(!broken.moreButton()->isEnabled());
        QVERIFY(!broken.exportCsv(dir.filePath("none.csv"), false));
        QVERIFY(!QFile::exists(dir.filePath("none.csv")));
    }
};

// Builds the test program's main(). The .moc include that follows is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(PrintJournalTest)
#include "tst_print_journal.moc"
