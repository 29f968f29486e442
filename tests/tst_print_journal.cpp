// The print journal: a row for every printed slip from every print path, the exact slip kept
// for a reprint, group runs that resume where they stopped, and printing that goes on when
// the journal cannot be written.

#include "application/PrintJournal.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "core/Cp932Text.h"
#include "editor/HistoryDialog.h"
#include "editor/MainWindow.h"

#include "ProgramWindow.h"
#include "RecordingSurface.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

struct Home {
    QTemporaryDir dir;
    QString data() const { return dir.path() + "/share/Sorano"; }
    QString journal() const { return data() + "/journal.sqlite"; }

    // sorano-batch with this home; its stderr in `err`.
    int batch(const QStringList& arguments, QString* err = nullptr, QString* out = nullptr) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());
        env.insert("XDG_DATA_HOME", dir.path() + "/share");
        process.setProcessEnvironment(env);
        process.start(SORANO_BATCH, arguments);
        process.waitForFinished(60000);
        if (err)
            *err = QString::fromUtf8(process.readAllStandardError());
        if (out)
            *out = QString::fromUtf8(process.readAllStandardOutput());
        return process.exitCode();
    }
    QString slip(const QString& name, const QString& recipient) {
        SlipRecord record;
        PrintSettings settings;
        record.setField(Name(Recipient), recipient);
        record.setField(AddressLine(Recipient, 0), QStringLiteral("東京都港区1-1"));
        record.setField(ItemLine(0), QStringLiteral("りんご"));
        const QString path = dir.filePath(name);
        [&] { QVERIFY(SaveSlipFile(path, record, settings)); }();
        return path;
    }
};

QString Text(const QString& pdf) {
    QProcess process;
    process.start("pdftotext", {"-bbox", pdf, "-"});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int Pages(const QString& pdf) {
    QProcess process;
    process.start("pdfinfo", {pdf});
    process.waitForFinished();
    const auto match = QRegularExpression(R"(Pages:\s+(\d+))")
                           .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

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
        QCOMPARE(home.batch({"-o", pdf, a, b}), 0);
        PrintJournal journal(home.journal());
        const QList<JournalEntry> rows = journal.search({});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].recipientName, QStringLiteral("馬場"));
        QCOMPARE(rows[1].recipientName, QStringLiteral("青木"));
        QCOMPARE(rows[0].source, QStringLiteral("batch"));
        QCOMPARE(rows[0].status, QStringLiteral("sent"));
        QCOMPARE(rows[0].runId, rows[1].runId);
        QCOMPARE(rows[1].recipientAddress, QStringLiteral("東京都港区1-1"));
        QVERIFY(rows[1].printedAt.isValid());
        QCOMPARE(journal.search(QStringLiteral("青")).size(), 1);
        QCOMPARE(journal.search({}, QDate::currentDate().addDays(1)).size(), 0);

        const QString kept = home.dir.filePath("kept.txt");
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(rows[1].slip.isEmpty()); // fetched when wanted
        file.write(journal.slipOf(rows[1].id));
        file.close();
        const QString original = home.dir.filePath("original.pdf");
        const QString again = home.dir.filePath("again.pdf");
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
        for (int i = 1; i <= 5; ++i) {
            QFile member(folder + QStringLiteral("/■%1").arg(i));
            QVERIFY(member.open(QIODevice::WriteOnly));
            member.write(QStringLiteral("100\r\n住所\r\n\r\n\r\n宛先%1\r\n\r\n03\r\n")
                             .arg(i)
                             .toUtf8()); // the name needs no code page 932 byte here
        }
        const QString slip = home.slip("s.txt", QString());
        const QString pdf = home.dir.filePath("group.pdf");
        QCOMPARE(home.batch({"-o", pdf, "--group", folder, "--from", "3", slip}), 0);
        QCOMPARE(Pages(pdf), 3);
        QString out;
        QCOMPARE(home.batch({"--journal"}, nullptr, &out), 0);
        const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines[0].startsWith("id\tprinted_at\tsource"));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(lines[i].section(u'\t', 4, 4), QString::number(i + 2));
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
            QVERIFY(q.exec("CREATE TABLE printed (id INTEGER PRIMARY KEY, printed_at TEXT NOT NULL,"
                           " source TEXT NOT NULL, run_id TEXT NOT NULL, member_index INTEGER NOT NULL"
                           " DEFAULT 0, group_folder TEXT NOT NULL DEFAULT '', printer TEXT, paper TEXT,"
                           " kind TEXT, copies INTEGER, recipient_postal TEXT, recipient_name TEXT,"
                           " recipient_address TEXT, recipient_phone TEXT, sender_name TEXT, items TEXT,"
                           " job_id INTEGER, status TEXT NOT NULL, slip BLOB)"));
            QVERIFY(q.exec("INSERT INTO printed (printed_at, source, run_id, status, recipient_name)"
                           " VALUES ('2026-12-01T10:00:00', 'batch', 'r1', 'sent', '古い行')"));
            QVERIFY(q.exec("PRAGMA user_version=1"));
        }
        QSqlDatabase::removeDatabase("first-version");
        {
            PrintJournal journal(path);
            QCOMPARE(journal.search(QStringLiteral("古い")).size(), 1);
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "migrated");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT count(*) FROM sqlite_master WHERE name = 'printed_search'") && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(q.exec("PRAGMA user_version=9"));
        }
        QSqlDatabase::removeDatabase("migrated");
        PrintJournal newer(path);
        QVERIFY(newer.search({}).isEmpty());
        QVERIFY(!newer.error().isEmpty());
    }

    void unwritableJournalStillPrints() {
        Home home;
        QVERIFY(QDir().mkpath(home.journal())); // a folder in the journal's place
        const QString a = home.slip("a.txt", QStringLiteral("青木"));
        const QString pdf = home.dir.filePath("a.pdf");
        QString err;
        QCOMPARE(home.batch({"-o", pdf, a, a}, &err), 0);
        QCOMPARE(Pages(pdf), 2);
        QCOMPARE(err.count(u'\n'), 1);
        QVERIFY2(err.startsWith("sorano-batch: note: the journal "), qPrintable(err));

        ProgramWindow program(home.dir.path());
        RecordingPrinters printers;
        program.window.setPrinterSurfaces(printers);
        program.start();
        program.settings.setCurrentPrinter("Slips");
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

        printers.surface.spools = true;
        printers.surface.refuseDocument = 1; // the second member's job
        program.window.printGroup();
        PrintJournal journal(home.journal());
        QList<JournalEntry> rows = journal.search({});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].memberIndex, 2);
        QCOMPARE(rows[0].status, QStringLiteral("failed"));
        QCOMPARE(rows[1].status, QStringLiteral("sent"));

        printers.surface = RecordingSurface();
        printers.surface.spools = true;
        program.dialogs.answers = {MessageAnswer::Yes};
        const qsizetype before = program.dialogs.shown.size();
        program.window.printGroup();
        QCOMPARE(program.dialogs.shown.size(), before + 1);
        QVERIFY(program.dialogs.shown.last().text.startsWith(
            QStringLiteral("前回は 2 件目で止まりました。2 件目から続けますか？")));
        rows = journal.search({});
        QCOMPARE(rows.size(), 4); // members 2 and 3 this time
        QCOMPARE(rows[1].memberIndex, 2);
        QCOMPARE(rows[0].memberIndex, 3);
        QCOMPARE(rows[0].source, QStringLiteral("group"));

        // A finished run asks nothing the next time.
        program.window.printGroup();
        QCOMPARE(program.dialogs.shown.size(), before + 1);
        QCOMPARE(journal.search({}).size(), 7);
        program.window.close();
    }

    // The history: newest first, searched by words and dates; a row opens exactly as it
    // printed; the rows shown export as CSV in either encoding.
    void historyOpensAndExports() {
        Home home;
        ProgramWindow program(home.dir.path());
        RecordingPrinters printers;
        program.window.setPrinterSurfaces(printers);
        program.start();
        program.settings.setCurrentPrinter("Slips");
        program.record.selectKind(SlipKind::Gift);
        program.record.setField(Name(Recipient), QStringLiteral("青木"));
        program.record.setField(GiftCell(0, ItemName), QStringLiteral("お茶"));
        program.window.printSlip();
        program.record.selectKind(SlipKind::Standard);
        program.record.setField(Name(Recipient), QStringLiteral("馬場"));
        program.window.printSlip();

        PrintJournal journal(home.journal());
        HistoryDialog history(journal, nullptr);
        QCOMPARE(history.rows().size(), 2);
        QCOMPARE(history.table()->item(0, 2)->text(), QStringLiteral("馬場"));
        history.searchBox()->setText(QStringLiteral("青"));
        history.refresh();
        QCOMPARE(history.rows().size(), 1);

        QVERIFY(program.window.loadPrintedSlip(history.rows()[0]));
        QCOMPARE(program.record.currentKind(), SlipKind::Gift);
        QCOMPARE(program.record.field(Name(Recipient)), QStringLiteral("青木"));
        QCOMPARE(program.record.field(GiftCell(0, ItemName)), QStringLiteral("お茶"));

        const QString csv = home.dir.filePath("history.csv");
        QVERIFY(history.exportCsv(csv, true));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.contains(*EncodeCp932(QStringLiteral("青木"))));
        QVERIFY(bytes.startsWith(*EncodeCp932(QStringLiteral("印刷日時,"))));
        file.close();
        QVERIFY(history.exportCsv(csv, false));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains(QStringLiteral("青木").toUtf8()));
        program.window.close();
    }
};

QTEST_MAIN(PrintJournalTest)
#include "tst_print_journal.moc"
