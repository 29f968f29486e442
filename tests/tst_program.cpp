// The program itself, started as users start it: it starts and ends cleanly and writes its
// state file however it is ended.

#include "HomeEnvironment.h"
#include "WindowSocket.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// A temporary home for one run of the program.
struct Home {
    // The folder and everything the run wrote in it are removed when the Home goes out of scope.
    QTemporaryDir dir;
    QString stateFile() const { return dir.path() + "/share/Sorano/sorano.ini"; }

    // Each run gets an environment built from this folder, so the program's files land inside it.
    QProcessEnvironment environment() const { return HomeEnvironment(dir.path()); }
};

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    // The command-line programs answer --help and --version, and a wrong command line with
    // exit code 2 and one line.
    void commandLines_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output"); // the start of stdout, or of stderr on exit 2
        QTest::newRow("batch version") << SORANO_BATCH << QStringList{"--version"} << 0
                                       << "sorano-batch 23.00";
        QTest::newRow("batch help") << SORANO_BATCH << QStringList{"--help"} << 0 << "Usage: ";
        QTest::newRow("batch unknown option")
            << SORANO_BATCH << QStringList{"-x", "a.txt"} << 2 << "sorano-batch: Unknown option";
        QTest::newRow("batch no file") << SORANO_BATCH << QStringList{"-n", "2"} << 2
                                       << "sorano-batch: no slip file given";
        QTest::newRow("batch -o and -P") << SORANO_BATCH << QStringList{"-o", "a.pdf", "-P", "Q", "a"}
                                         << 2 << "sorano-batch: -o and -P exclude each other";
        // Each value breaks the rule: a fraction, zero, a negative, no number, empty, and one
        // above 999.
        for (const char* copies : {"1.5", "0", "-1", "x", "", "1000"})
            QTest::addRow("batch -n %s", copies)
                << SORANO_BATCH << QStringList{"-o", "a.pdf", "-n", copies, "a.txt"} << 2
                << "sorano-batch: -n takes a whole number of copies from 1 to 999";
        QTest::newRow("companion version") << SORANO_COMPANION << QStringList{"--version"} << 0
                                           << "sorano-companion 23.00";
        QTest::newRow("companion help") << SORANO_COMPANION << QStringList{"-h"} << 0 << "Usage: ";
        QTest::newRow("companion wrong") << SORANO_COMPANION << QStringList{"send", "T"} << 2
                                         << "sorano-companion: usage:";
    }
    void commandLines() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        Home home;
        QProcess run;
        run.setProcessEnvironment(home.environment());
        run.start(program, arguments);
        QVERIFY(run.waitForFinished(30000));
        QCOMPARE(run.exitCode(), exitCode);
        // A wrong command line is judged by stderr and every other case by stdout.
        const QString text = QString::fromUtf8(exitCode == 2 ? run.readAllStandardError()
                                                             : run.readAllStandardOutput());
        QVERIFY2(text.startsWith(output), qPrintable(text));
        // Exit 2 must give exactly one line, which is the rule stated above.
        if (exitCode == 2)
            QCOMPARE(text.count(u'\n'), 1);
    }

    void endsRightAfterShowingWhenAsked() {
        Home home;
        QProcess program;
        QProcessEnvironment env = home.environment();
        // Asks the program to end once its window is shown. It must still end with code 0 and
        // leave the state file.
        env.insert("SORANO_EXIT_AFTER_SHOW", "1");
        program.setProcessEnvironment(env);
        program.start(SORANO_PROGRAM, {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(QFile::exists(home.stateFile()));
    }

    void terminationWritesTheStateFile() {
        Home home;
        QProcess program;
        program.setProcessEnvironment(home.environment());
        program.start(SORANO_PROGRAM, {});
        QVERIFY(program.waitForStarted());
        // The window is up once it answers remote key messages.
        QTRY_VERIFY_WITH_TIMEOUT(
            WindowAnswers(home.dir.path() + "/run", QStringLiteral("Sorano[Pipitworksアプリ]")), 30000);
        ::kill(pid_t(program.processId()), SIGTERM);
        // NormalExit means the program caught SIGTERM and ended by itself. A process killed by the
        // signal would be reported as a crash.
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(QFile::exists(home.stateFile()));
    }
};

// GUILESS is enough because this test only starts other processes.
QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
