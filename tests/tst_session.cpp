// Start-up and shutdown: first run, restoring the last slip, today's date, the address
// book's argument, and a state file that cannot be written.

#include "core/ProgramVersion.h"
#include "application/Session.h"

#include "FixedClock.h"
#include "ListedPrinters.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;

namespace {

// Records which steps the sequence asked of the window.
class RecordingHost : public SessionHost {
public:
    // Steps are recorded in the order they are asked, which is what the start-up and shutdown
    // comparisons check.
    QStringList steps;
    bool shown = false;
    bool importSucceeds = true;

    void installRemoteKeys() override { steps << "install"; }
    void prepareSlipPanels() override { steps << "panels"; }
    void layOutWindow() override { steps << "layout"; }
    bool isWindowShown() const override { return shown; }
    // The flag decides which of the two step names is recorded, so tests can tell a silent paper
    // search from one with messages.
    void acquirePaperSize(bool interactive) override {
        steps << (interactive ? "paper with messages" : "paper silently");
    }
    // Records the step and then answers with importSucceeds, which lets a test make the import
    // fail.
    bool importFromAddressBook() override {
        steps << "import";
        return importSucceeds;
    }
    void removeRemoteKeys() override { steps << "remove"; }
};

// One run of the program over a temporary home that outlives the run.
struct Run {
    SlipRecord record;
    PrintSettings settings;
    ScriptedDialogs dialogs;
    // The workspace keeps record, settings and dialogs, which are declared above it, so they
    // already exist when it is built.
    SlipWorkspace workspace{record, settings, dialogs, {}};
    RecordingHost host;
    ListedPrinters printers;
    // 2027-03-05 gives the date fields "27", "03" and "05" when nothing else fills them.
    FixedClock clock{QDate(2027, 3, 5)};
    Session session;

    // session is declared last, so everything it is handed is already built. The printer list is
    // filled after it is made but before any start.
    explicit Run(const QString& home)
        : session(workspace, host, printers, clock,
                  PlatformFolders{home + "/Sorano", home + "/.local/share", home,
                                  home + "/Desktop"}) {
        printers.names = {"Office", "Sorano_PDF"};
        printers.defaultName = "Sorano_PDF";
    }
};

} // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void firstRun() {
        QTemporaryDir home;
        Run run(home.path());
        // No arguments and no state file: the window is to be shown.
        QCOMPARE(run.session.start({}), Session::Start::ShowWindow);
        // Start-up without a state file ends with the paper search, done silently because the
        // window is not yet shown.
        QCOMPARE(run.host.steps, (QStringList{"install", "panels", "layout", "paper silently"}));
        QCOMPARE(run.record.currentKind(), SlipKind::Standard);
        QCOMPARE(run.record.field(12), QStringLiteral("27"));
        QCOMPARE(run.record.field(13), QStringLiteral("03"));
        QCOMPARE(run.record.field(14), QStringLiteral("05"));
        // Apart from today's date in fields 12 to 14, a first run leaves every field empty.
        for (int n = 0; n < SlipRecord::FieldCount; ++n) {
            if (n < 12 || n > 14)
                QVERIFY(run.record.field(n).isEmpty());
        }
        QCOMPARE(run.settings.printers(), (QStringList{"Office", "Sorano_PDF"}));
        // With no earlier choice, the listed default printer is chosen.
        QCOMPARE(run.settings.currentPrinter(), QStringLiteral("Sorano_PDF"));
        QCOMPARE(run.workspace.folders.stateFile, home.path() + "/.local/share/Sorano/sorano.ini");
        QVERIFY(run.dialogs.shown.isEmpty());
    }

    void shutdownWritesTheStateFileAndTheNextStartRestoresIt() {
        QTemporaryDir home;
        {
            Run run(home.path());
            run.session.start({});
            run.record.selectKind(SlipKind::Collect);
            run.record.setField(0, "100-0001");
            run.record.setField(5, "届け先");
            run.record.setField(11, "依頼主");
            run.record.setField(25, "500");
            // The next start shows which of these survive a restart: the kind, field 11, field 50
            // and option 8. Fields 0, 5 and 25 are cleared.
            run.record.setField(50, "贈答品");
            run.record.select(OptionArray::Option8, 2);
            run.settings.choosePrinterEntry(0);
            run.host.steps.clear();
            // Shutdown asks only for the remote keys to be removed.
            QVERIFY(run.session.shutDown());
            QCOMPARE(run.host.steps, QStringList{"remove"});
        }
        Run next(home.path());
        next.session.start({});
        QCOMPARE(next.record.currentKind(), SlipKind::Collect);
        QCOMPARE(next.record.field(11), QStringLiteral("依頼主"));
        QCOMPARE(next.record.field(50), QStringLiteral("贈答品"));
        QVERIFY(next.record.field(0).isEmpty());
        QVERIFY(next.record.field(5).isEmpty());
        QVERIFY(next.record.field(25).isEmpty());
        QVERIFY(next.record.field(35).isEmpty());
        QVERIFY(next.record.isSelected(OptionArray::Option8, 2));
        // Entry 0 of {"Office", "Sorano_PDF"} is restored as the current printer.
        QCOMPARE(next.settings.currentPrinter(), QStringLiteral("Office"));
        QVERIFY(!next.host.steps.contains("paper silently"));
        QVERIFY(!next.host.steps.contains("paper with messages")); // the window is not shown yet
    }

    void tickedAutoDayLeavesTheDateEmpty() {
        QTemporaryDir home;
        {
            Run run(home.path());
            run.session.start({});
            // With auto day ticked, the next start leaves the date empty instead of filling it
            // from the clock as firstRun does.
            run.settings.setCheckAutoDay(1);
            run.session.shutDown();
        }
        Run next(home.path());
        next.session.start({});
        QCOMPARE(next.settings.checkAutoDay(), 1);
        for (int n : {12, 13, 14})
            QVERIFY(next.record.field(n).isEmpty());
    }

    void addressBookArgument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("imports");
        // Only the exact "papp5", given as the sole argument, starts an import. Case and extra
        // arguments count.
        QTest::newRow("exact") << QStringList{"papp5"} << true;
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("upper case") << QStringList{"PAPP5"} << false;
        QTest::newRow("with more") << QStringList{"papp5", "x"} << false;
        QTest::newRow("other") << QStringList{"papp"} << false;
    }
    void addressBookArgument() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, imports);
        QTemporaryDir home;
        Run run(home.path());
        run.session.start(arguments);
        QCOMPARE(run.host.steps.contains("import"), imports);
        QCOMPARE(run.host.steps.last() == "import", imports); // the last step of start-up
    }

    void failedImportEndsTheProgram() {
        QTemporaryDir home;
        Run run(home.path());
        run.host.importSucceeds = false;
        // A failed import makes start answer Quit instead of showing the window.
        QCOMPARE(run.session.start({"papp5"}), Session::Start::Quit);
    }

    void printerChoiceSearchesPaperOnlyWhileShown() {
        QTemporaryDir home;
        Run run(home.path());
        run.session.start({});
        run.host.steps.clear();
        run.settings.choosePrinterEntry(0);
        // Choosing a printer while the window is hidden searches no paper.
        QVERIFY(run.host.steps.isEmpty());
        run.host.shown = true;
        run.settings.choosePrinterEntry(1);
        // Once the window is shown, the search runs with messages, and entry 1 selects Sorano_PDF.
        QCOMPARE(run.host.steps, QStringList{"paper with messages"});
        QCOMPARE(run.settings.currentPrinter(), QStringLiteral("Sorano_PDF"));
    }

    void unwritableStateFileIsReported() {
        QTemporaryDir home;
        Run run(home.path());
        run.session.start({});
        const QString dataFolder = run.workspace.folders.dataFolder;
        // Replacing the data folder with a file of the same name makes the state file impossible
        // to write.
        QVERIFY(QDir(dataFolder).removeRecursively());
        QFile blocker(dataFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder was
        blocker.close();
        // Shutdown returns false and shows one warning that names the state file's path.
        QVERIFY(!run.session.shutDown());
        QCOMPARE(run.dialogs.shown.size(), 1);
        QCOMPARE(run.dialogs.shown[0].icon, MessageIcon::Warning);
        QVERIFY(run.dialogs.shown[0].text.contains(run.workspace.folders.stateFile));
    }

    void damagedStateFileStillStarts() {
        QTemporaryDir home;
        QDir().mkpath(home.path() + "/.local/share/Sorano");
        QFile state(home.path() + "/.local/share/Sorano/sorano.ini");
        QVERIFY(state.open(QIODevice::WriteOnly));
        // Invalid bytes and stray lines in the state file must not stop start-up, and the date
        // still comes from the clock.
        state.write("###\x81\r\n\xff\xfe garbage\r\nTrue");
        state.close();
        Run run(home.path());
        QCOMPARE(run.session.start({}), Session::Start::ShowWindow);
        QCOMPARE(run.record.field(12), QStringLiteral("27"));
    }

    void versionLabel() {
        // With no arguments the label reads 23.00. The minor number is padded to two digits, and
        // every label ends with five spaces.
        QCOMPARE(VersionLabel(), QStringLiteral("Ver. 23.00     "));
        QCOMPARE(VersionLabel(23, 5), QStringLiteral("Ver. 23.05     "));
        QCOMPARE(VersionLabel(23, 12), QStringLiteral("Ver. 23.12     "));
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "tst_session.moc"
