// Printing through the real spooler: a private CUPS scheduler with a PDF queue (started by the
// test fixture) receives slips of every kind from sorano-batch; the PDF it writes is checked
// with the poppler tools. The paper search runs against that queue's own paper list.

#include "application/PrintJournal.h"
#include "core/Cp932Text.h"
#include "core/Dialogs.h"
#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "print/PageSetup.h"
#include "core/PrintSettings.h"
#include "print/PrinterSurface.h"

#include "ProgramWindow.h"
#include "ProgramRun.h"
#include "ScriptedDialogs.h"

#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace sorano;

namespace {

const QString Queue = QStringLiteral("Sorano_PDF");
const QString A4Queue = QStringLiteral("Sorano_A4");

// Path where the PDF queue writes each job under the fixture's SORANO_CUPS_DIR. Tests remove this
// file before printing, so that WaitForJob cannot succeed on an earlier job's output.
QString JobPdf() {
    return qEnvironmentVariable("SORANO_CUPS_DIR") + "/out/job.pdf";
}

// A program (ours or the spooler's tools) over a temporary home of this test run, so that
// nothing reaches the runner's own data.
QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    // Static, so the temporary home is made on the first call and then shared by every Run in this
    // test run, including the poppler and spooler tools.
    static QTemporaryDir home;
    QProcess process;
    process.setProcessEnvironment(HomeEnvironment(home.path()));
    process.start(program, arguments);
    // Waits at most 60 seconds. Stdout and stderr are joined with stdout first, so a message on
    // either stream can be searched, but their interleaving is lost.
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// Waits for the queue to write the job's PDF.
bool WaitForJob(const QString& pdf = JobPdf()) {
    // Polls every 100 ms for up to 20 seconds. An existing, non-empty file may still be half
    // written, so the job only counts as done once pdfinfo can read a page count from it.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        QFile job(pdf);
        if (job.exists() && job.size() > 0 && Run("pdfinfo", {pdf}).contains("Pages:"))
            return true;
        QThread::msleep(100);
    }
    return false;
}

// One word from the PDF and its top-left corner in millimetres. Only the minimum corner is kept
// because the checks compare starting positions only.
struct Word {
    QString text;
    double xMinMm;
    double yMinMm;
};

// Parses the HTML that pdftotext -bbox prints. Points become millimetres through 25.4/72, so an
// xMin of 72 gives 25.4 mm. The regular expression needs the four attributes in exactly this
// order. Words keep the order of the output, and the correction test depends on that when it
// compares by index.
QList<Word> Words(const QString& pdf) {
    const QString html = Run("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re");
    QList<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.append({m.captured(3), m.captured(1).toDouble() * 25.4 / 72,
                      m.captured(2).toDouble() * 25.4 / 72});
    }
    return words;
}

// A group folder of `members` marked members, 宛先1 to 宛先N, under `home`.
QString GroupFolder(const QString& home, int members) {
    // The folder is always named Gro1, so a second call under the same home reuses it. Each member
    // is a CP932 file with CRLF lines: a fixed postal code and address, two empty lines, the name
    // 宛先i on the fifth line, an empty line and 03.
    const QString folder = home + QStringLiteral("/Gro1");
    QDir().mkpath(folder);
    for (int i = 1; i <= members; ++i) {
        QFile member(folder + QStringLiteral("/■%1").arg(i));
        if (member.open(QIODevice::WriteOnly))
            member.write(*EncodeCp932(
                QStringLiteral("100-0005\r\n東京都千代田区丸の内1-1\r\n\r\n\r\n宛先%1\r\n\r\n03\r\n")
                    .arg(i)));
    }
    return folder;
}

} // namespace

class CupsPrintTest : public QObject {
    Q_OBJECT

private slots:
    // Stops the run at once if the fixture did not start the private scheduler. Without it, the
    // tests would print to whatever CUPS the runner has, or fail one by one.
    void initTestCase() {
        QVERIFY2(!qEnvironmentVariableIsEmpty("CUPS_SERVER"),
                 "the private CUPS scheduler was not started for this test");
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(Queue),
                 "the private CUPS scheduler does not offer the Sorano_PDF queue");
    }

    // Each row: a kind, fields to fill, and texts expected at (x, y) from the layout origin
    // (offsets 0: X0 = -23.5, Y0 = 3).
    void slipOfEveryKind_data() {
        // Fields are written "N=text" and expectations "text@x,y", with x and y in millimetres
        // from the layout origin. For example, 山田@41,56.5 is looked for at x = -23.5 + 41 = 17.5
        // mm and y = 3 + 56.5 = 59.5 mm.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("fields");   // "N=text"
        QTest::addColumn<QStringList>("expected"); // "text@x,y"
        QTest::newRow("standard") << int(SlipKind::Standard)
                                  << QStringList{"5=山田", "12=26", "19=りんご", "22=3", "32=本店"}
                                  << QStringList{"山田@41,56.5", "26@108,94", "りんご@103,37",
                                                 "3@145,53", "本店@163,79"};
        QTest::newRow("gift") << int(SlipKind::Gift) << QStringList{"38=お茶", "66=百貨店", "69=11"}
                              << QStringList{"お茶@103,32.75", "百貨店@103,64", "11@195,19"};
        QTest::newRow("collect") << int(SlipKind::Collect) << QStringList{"25=1234567", "11=佐藤"}
                                 << QStringList{"佐藤@41,99.5", "\\1234567※@163,84"};
        QTest::newRow("cool") << int(SlipKind::Cool) << QStringList{"32=冷蔵店", "34=鈴木"}
                              << QStringList{"冷蔵店@163,70", "鈴木@163,87"};
    }
    void slipOfEveryKind() {
        QFETCH(int, kind);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        SlipRecord record;
        PrintSettings settings;
        // The kind is chosen before the fields are filled.
        record.selectKind(static_cast<SlipKind>(kind));
        for (const QString& f : fields)
            record.setField(f.section('=', 0, 0).toInt(), f.section('=', 1));
        const QString slip = dir.filePath("slip.txt");
        QVERIFY(SaveSlipFile(slip, record, settings));

        // Clears the previous job's PDF, which would otherwise satisfy WaitForJob at once.
        QFile::remove(JobPdf());
        int exitCode = -1;
        const QString output = Run(SORANO_BATCH, {"-P", Queue, slip}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(WaitForJob(), "the queue wrote no PDF");

        const QString info = Run("pdfinfo", {JobPdf()});
        // A slip must come out as exactly one page.
        QVERIFY2(info.contains(QRegularExpression(R"(Pages:\s+1\n)")), qPrintable(info));
        // 623 to 624 by 360 to 361 points is 220 × 127 mm (220 × 72 / 25.4 ≈ 623.6 and 127 × 72 /
        // 25.4 = 360). The ranges allow for rounding in the driver.
        QVERIFY2(info.contains(QRegularExpression(R"(Page size:\s+62[34](\.\d+)? x 36[01])")),
                 qPrintable(info));
        const QString fonts = Run("pdffonts", {JobPdf()});
        // The font must be embedded: the final yes is pdffonts' emb column for the IPAPGothic CID
        // font.
        QVERIFY2(
            fonts.contains(QRegularExpression(R"(IPAPGothic\s+CID TrueType\s+Identity-H\s+yes)")),
            qPrintable(fonts));

        const QList<Word> words = Words(JobPdf());
        for (const QString& e : expected) {
            const QString text = e.section('@', 0, 0);
            // Adds the slip's own offsets X0 = -23.5 and Y0 = 3 to the row's position, which gives
            // the page coordinate in millimetres.
            const double x = -23.5 + e.section('@', 1).section(',', 0, 0).toDouble();
            const double y = 3 + e.section('@', 1).section(',', 1).toDouble();
            bool found = false;
            // Every word with this text is checked, so a text that appears twice must sit within
            // 0.3 mm of the same place both times.
            for (const Word& w : words) {
                if (w.text == text) {
                    found = true;
                    QVERIFY2(std::abs(w.xMinMm - x) < 0.3 && std::abs(w.yMinMm - y) < 0.3,
                             qPrintable(QStringLiteral("%1 at %2, %3 mm; expected %4, %5")
                                            .arg(text)
                                            .arg(w.xMinMm)
                                            .arg(w.yMinMm)
                                            .arg(x)
                                            .arg(y)));
                }
            }
            QVERIFY2(found, qPrintable(text + " not in the PDF"));
        }
    }

    // Three copies of each of two slip files must give six pages. A queue that the scheduler does
    // not know must give exit code 2 and a single message line.
    void copiesAndUnknownPrinter() {
        QTemporaryDir dir;
        SlipRecord record;
        PrintSettings settings;
        record.setField(5, "名前");
        const QString slip = dir.filePath("slip.txt");
        QVERIFY(SaveSlipFile(slip, record, settings));
        QFile::remove(JobPdf());
        int exitCode = -1;
        Run(SORANO_BATCH, {"-P", Queue, "-n", "3", slip, slip}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY(WaitForJob());
        QVERIFY(Run("pdfinfo", {JobPdf()}).contains(QRegularExpression(R"(Pages:\s+6\n)")));

        // exitCode is reused, so it now holds the second run's result.
        const QString output = Run(SORANO_BATCH, {"-P", "NoSuchQueue", slip}, &exitCode);
        QCOMPARE(exitCode, 2);
        QCOMPARE(output.trimmed(), QStringLiteral("sorano-batch: unknown printer NoSuchQueue"));
    }

    // A printer's correction moves every text by exactly its amount, in the sense of the slip's
    // own offsets; a PDF file is moved only when asked to print as that printer.
    void correctionMovesEveryText() {
        // This directory is passed as the batch program's home, so each run reads the printer
        // corrections written below.
        QTemporaryDir home;
        const QString data = home.path() + "/share/Sorano";
        QDir().mkpath(data);
        QFile ini(data + "/printers.ini");
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The correction for Sorano_PDF: 2 mm to the right and 1.5 mm up, in the slip's own offset
        // sense.
        ini.write("[Sorano_PDF]\noffset_x_mm=2\noffset_y_mm=-1.5\n");
        ini.close();
        SlipRecord record;
        PrintSettings settings;
        record.setField(5, QStringLiteral("山田"));
        record.setField(19, QStringLiteral("りんご"));
        record.setField(25, QStringLiteral("1200"));
        const QString slip = home.filePath("slip.txt");
        QVERIFY(SaveSlipFile(slip, record, settings));

        const auto batch = [&home](const QStringList& arguments) {
            return RunProgram(SORANO_BATCH, arguments, home.path()).exitCode;
        };
        const QString plainPdf = home.filePath("plain.pdf");
        // A plain PDF file gets no correction and serves as the baseline.
        QCOMPARE(batch({"-o", plainPdf, slip}), 0);
        QFile::remove(JobPdf());
        // Printing through the queue applies the correction.
        QCOMPARE(batch({"-P", Queue, slip}), 0);
        QVERIFY2(WaitForJob(), "the queue wrote no PDF");
        const QString asPrinterPdf = home.filePath("as-printer.pdf");
        // --as-printer applies the queue's correction to a file as well.
        QCOMPARE(batch({"-o", asPrinterPdf, "--as-printer", Queue, slip}), 0);

        const QList<Word> plain = Words(plainPdf);
        // Three fields were filled, so at least three words are expected.
        QVERIFY(plain.size() >= 3);
        // Both corrected outputs are compared with the plain one word by word in the same order.
        // Each word must sit 2 mm further right and 1.5 mm higher within 0.05 mm, so a word at x
        // 17.5 mm in the plain PDF must be at 19.5 mm.
        for (const QString& moved : {JobPdf(), asPrinterPdf}) {
            const QList<Word> words = Words(moved);
            QCOMPARE(words.size(), plain.size());
            for (qsizetype i = 0; i < words.size(); ++i) {
                QCOMPARE(words[i].text, plain[i].text);
                QVERIFY2(std::abs(words[i].xMinMm - plain[i].xMinMm - 2) < 0.05 &&
                             std::abs(words[i].yMinMm - plain[i].yMinMm + 1.5) < 0.05,
                         qPrintable(words[i].text));
            }
        }
    }

    // A queue that offers only A4 and Letter takes a paper of the slip's own size: the search
    // ends at 256 / 220 / 127, and the slip prints on that paper.
    void paperSearchOnAQueueWithoutTheSlipPaper() {
        // This queue offers only two driver papers, and neither is the slip's paper.
        auto surface = PrinterSurface::ForPrinter(A4Queue);
        PrintSettings settings;
        ScriptedDialogs dialogs;
        QCOMPARE(surface->driverPapers().size(), 2);
        // The search falls back to paper number 256 at the slip's size of 220 × 127 mm, and it
        // tells the user once through the scripted dialogs.
        AcquirePaperSize(settings, *surface, dialogs, true);
        QCOMPARE(settings.paper(PrintSettings::PaperNumber), QStringLiteral("256"));
        QCOMPARE(settings.paper(PrintSettings::PaperWidth), QStringLiteral("220"));
        QCOMPARE(settings.paper(PrintSettings::PaperHeight), QStringLiteral("127"));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.endsWith(
            QStringLiteral("ユーザー定義サイズ（用紙サイズ番号256）に設定します")));

        QTemporaryDir dir;
        SlipRecord record;
        record.setField(5, QStringLiteral("山田"));
        const QString slip = dir.filePath("slip.txt");
        QVERIFY(SaveSlipFile(slip, record, settings));
        // The A4 queue writes to its own file, a4.pdf, so its output is not mixed up with job.pdf.
        const QString pdf = qEnvironmentVariable("SORANO_CUPS_DIR") + "/out/a4.pdf";
        QFile::remove(pdf);
        int exitCode = -1;
        const QString output = Run(SORANO_BATCH, {"-P", A4Queue, slip}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        QVERIFY2(WaitForJob(pdf), "the queue wrote no PDF");
        const QString info = Run("pdfinfo", {pdf});
        // 623 to 624 by 360 points is 220 × 127 mm, so the page has the slip's size and is not A4.
        QVERIFY2(info.contains(QRegularExpression(R"(Page size:\s+62[34](\.\d+)? x 360)")),
                 qPrintable(info));
    }

    // A queue that does not accept jobs: the batch printer fails with one line, the window
    // says why, and a group run stops at its first member.
    void refusedJobsAreReported() {
        QTemporaryDir dir;
        SlipRecord record;
        PrintSettings settings;
        record.setField(5, QStringLiteral("名前"));
        const QString slip = dir.filePath("slip.txt");
        QVERIFY(SaveSlipFile(slip, record, settings));
        // From here on the queue refuses new jobs. Only the cupsaccept near the end of this test
        // restores it for the tests that follow, so a check that fails in between leaves the queue
        // refusing.
        Run("cupsreject", {Queue});
        int exitCode = -1;
        const ProgramRun batch = RunProgram(SORANO_BATCH, {"-P", Queue, slip}, dir.path());
        QCOMPARE(batch.exitCode, 2);
        // The batch program's failure must be exactly one line on stderr.
        QCOMPARE(batch.err.count(u'\n'), 1);
        QVERIFY2(batch.err.startsWith(QStringLiteral("sorano-batch: cannot print to Sorano_PDF: ")),
                 qPrintable(batch.err));
        // A group run says where it stopped and how to go on from there.
        const QString group = GroupFolder(dir.path(), 3);
        // A group of three members run from member 2. It stops at member 2 and says how to resume
        // with --from 2.
        const ProgramRun run =
            RunProgram(SORANO_BATCH, {"-P", Queue, "--group", group, "--from", "2", slip}, dir.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.startsWith(QStringLiteral("sorano-batch: cannot print to Sorano_PDF (stopped at 2): ")) &&
                     run.err.endsWith(QStringLiteral("; 2 件目で止まりました。続けるには --from 2\n")),
                 qPrintable(run.err));

        QTemporaryDir home;
        // The window prints through the same refusing queue and must explain the reason in one
        // dialog.
        ProgramWindow program(home.path());
        program.start();
        program.settings.setCurrentPrinter(Queue);
        program.record.setField(5, QStringLiteral("名前"));
        program.window.printSlip();
        QCOMPARE(program.dialogs.shown.size(), 1);
        QVERIFY2(program.dialogs.shown[0].text.startsWith(
                     QStringLiteral("印刷できませんでした。\nプリンタが印刷を受け付けていません。\n"
                                    "プリンタ：Sorano_PDF\n（")),
                 qPrintable(program.dialogs.shown[0].text));
        // After the queue accepts again, a second print adds no dialog, so the count stays at 1.
        Run("cupsaccept", {Queue}, &exitCode);
        QCOMPARE(exitCode, 0);
        program.window.printSlip();
        QCOMPARE(program.dialogs.shown.size(), 1); // accepted again
    }

    // A paused queue takes the job and keeps it: the batch printer says so in a note, the
    // window tells the user, and the journal keeps the rows as held. Resumed, the queue
    // prints the job.
    void pausedQueueHoldsTheJob() {
        QTemporaryDir home;
        SlipRecord record;
        record.setField(5, QStringLiteral("名前"));
        const QString slip = home.filePath("slip.txt");
        QVERIFY(SaveSlipFile(slip, record, PrintSettings()));
        QFile::remove(JobPdf());
        int exitCode = -1;
        // cupsdisable pauses the queue while it still accepts jobs, so the job is held rather than
        // refused.
        Run("cupsdisable", {Queue}, &exitCode);
        QCOMPARE(exitCode, 0);
        const ProgramRun batch = RunProgram(SORANO_BATCH, {"-P", Queue, slip}, home.path());
        QCOMPARE(batch.exitCode, 0);
        QVERIFY2(batch.err.startsWith(QStringLiteral("sorano-batch: note: job ")) &&
                     batch.err.contains(QStringLiteral("waits in the queue of Sorano_PDF")),
                 qPrintable(batch.err));
        // --journal lists the journal rows, and the last line must end with a tab and the status
        // held.
        const ProgramRun journal = RunProgram(SORANO_BATCH, {"--journal"}, home.path());
        QVERIFY2(journal.out.trimmed().endsWith("\theld"), qPrintable(journal.out));

        ProgramWindow program(home.path());
        program.start();
        program.settings.setCurrentPrinter(Queue);
        program.record.setField(5, QStringLiteral("名前"));
        program.window.printSlip();
        QCOMPARE(program.dialogs.shown.size(), 1);
        QVERIFY2(program.dialogs.shown[0].text.contains(QStringLiteral("まだ印刷されていません")),
                 qPrintable(program.dialogs.shown[0].text));
        // The batch run and the window share this home, so the journal holds two rows, one from
        // each print.
        PrintJournal kept(home.path() + "/share/Sorano/journal.sqlite");
        const QList<JournalEntry> rows = kept.search({});
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first().status, QStringLiteral("held"));

        // Resuming the queue prints the held job, and the PDF removed earlier appears again.
        Run("cupsenable", {Queue}, &exitCode);
        QCOMPARE(exitCode, 0);
        QVERIFY(WaitForJob());
    }

    // A group run killed halfway: the journal holds a row for every job that reached the
    // queue, at most one more that it cannot vouch for, and the run goes on after the last
    // job it knows of.
    void killedGroupRunLeavesTheRowsOfItsJobs() {
        QTemporaryDir home;
        // 200 members make sure the run is still going when it is killed.
        const QString group = GroupFolder(home.path(), 200);
        int exitCode = -1;
        // A paused queue keeps every job, so lpstat can count them afterwards.
        Run("cupsdisable", {Queue}, &exitCode); // the jobs stay in the queue to be counted
        QCOMPARE(exitCode, 0);
        QProcess batch;
        batch.setProcessEnvironment(HomeEnvironment(home.path()));
        batch.start(SORANO_BATCH, {"-P", Queue, "--group", group});
        QVERIFY(batch.waitForStarted());
        PrintJournal journal(home.path() + "/share/Sorano/journal.sqlite");
        QElapsedTimer waited;
        waited.start();
        // Waits, checking every 20 ms for up to 60 seconds, until the journal has at least 8 rows,
        // then kills the run mid-job.
        while (journal.search({}).size() < 8 && waited.elapsed() < 60000)
            QThread::msleep(20);
        batch.kill();
        QVERIFY(batch.waitForFinished());
        QThread::msleep(300); // the scheduler notices the broken connection

        const QList<JournalEntry> rows = journal.search({});
        const auto count = [&](const QString& status) {
            return std::count_if(rows.begin(), rows.end(),
                                 [&](const JournalEntry& row) { return row.status == status; });
        };
        const qsizetype held = count(QStringLiteral("held"));
        const qsizetype unsure = count(QStringLiteral("sending"));
        // Counts the lpstat lines that begin with Sorano_PDF-<job id>, which is one per job that
        // is waiting.
        const qsizetype jobs = Run("lpstat", {"-o", Queue}).count(QRegularExpression("^Sorano_PDF-\\d+ ",
                                                                   QRegularExpression::MultilineOption));
        // The queue is emptied and resumed before any check, so a failing check cannot leave it
        // paused for later tests.
        Run("cancel", {"-a", Queue});
        Run("cupsenable", {Queue});
        // At least 8 rows were seen and at most one can be unsure, so at least 7 must be held.
        // Fewer than 200 shows the run was cut short.
        QVERIFY2(held >= 7 && held < 200, qPrintable(QString::number(held)));
        QCOMPARE(held + unsure, rows.size());
        QVERIFY(unsure <= 1);
        // The unsure row's job may or may not have reached the scheduler, so the queue holds
        // either exactly the held jobs or one more.
        QVERIFY2(jobs == held || (unsure == 1 && jobs == held + 1),
                 qPrintable(QStringLiteral("%1 jobs, %2 rows held, %3 unsure").arg(jobs).arg(held).arg(unsure)));
        QCOMPARE(rows.first().runId, rows.last().runId);
        QVERIFY(!rows.first().runId.isEmpty());
        // For 9 held rows and 1 unsure row, lastSent must be 9 and unsure must point at member 10.
        // With no unsure row, unsure is 0.
        const auto state = journal.lastGroupRun(group, 200);
        QVERIFY(state);
        QVERIFY(!state->finished);
        QCOMPARE(state->lastSent, int(held));
        QCOMPARE(state->unsure, unsure == 1 ? int(held) + 1 : 0);
    }

    // The PDF queue lists three papers, one of which fits, so no dialog appears. The size is
    // stored with one decimal: 254.0 × 114.3 mm, that is 10 × 4.5 inches.
    void paperSearchOnTheRealQueue() {
        auto surface = PrinterSurface::ForPrinter(Queue);
        PrintSettings settings;
        ScriptedDialogs dialogs;
        const QList<DriverPaper> papers = surface->driverPapers();
        QCOMPARE(papers.size(), 3);
        AcquirePaperSize(settings, *surface, dialogs, true);
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(settings.paper(PrintSettings::PaperNumber), QStringLiteral("256"));
        QCOMPARE(settings.paper(PrintSettings::PaperWidth), QStringLiteral("254.0"));
        QCOMPARE(settings.paper(PrintSettings::PaperHeight), QStringLiteral("114.3"));
    }

    // The scheduler gone: a print is a failure, not a silent success. (Runs last: the
    // scheduler stays stopped.)
    void schedulerStopped() {
        // The surface is made while the scheduler is still running. Stopping it afterwards makes
        // the end of the document the step that must fail.
        auto surface = PrinterSurface::ForPrinter(Queue);
        const QString server = qEnvironmentVariable("SORANO_CUPS_DIR");
        int exitCode = -1;
        Run(SORANO_CUPS_SERVER, {"stop", server}, &exitCode);
        QCOMPARE(exitCode, 0);
        surface->printText(10, 10, QStringLiteral("送り状"));
        QVERIFY(!surface->endDocument());
        // The reason is a fixed message, while the detail must carry something, whatever it is.
        QCOMPARE(surface->lastFailure().reason,
                 QStringLiteral("印刷サービス（CUPS）に接続できません。"));
        QVERIFY(!surface->lastFailure().detail.isEmpty());
    }
};

// QTEST_MAIN runs the private slots in the order they are declared, so schedulerStopped, declared
// last, runs after every other test.
QTEST_MAIN(CupsPrintTest)
#include "tst_cups_print.moc"
