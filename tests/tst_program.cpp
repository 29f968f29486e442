// The program itself, started as users start it: it starts and ends cleanly and writes its
// state file however it is ended.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// A temporary home for one run of the program.
struct Home {
    QTemporaryDir dir;
    QString stateFile() const { return dir.path() + "/share/Sorano/sorano.ini"; }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir.path());
        env.insert("XDG_DATA_HOME", dir.path() + "/share");
        env.insert("XDG_RUNTIME_DIR", dir.path() + "/run");
        env.insert("XDG_DESKTOP_DIR", dir.path() + "/Desktop");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QDir().mkpath(dir.path() + "/run");
        QFile::setPermissions(dir.path() + "/run",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return env;
    }
};

} // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void endsRightAfterShowingWhenAsked() {
        Home home;
        QProcess program;
        QProcessEnvironment env = home.environment();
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
        // The window is up once it receives remote key messages.
        const QDir sockets(home.dir.path() + "/run/pipitworks");
        QTRY_VERIFY_WITH_TIMEOUT(
            !sockets.entryList(QDir::System | QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(),
            20000);
        ::kill(pid_t(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(QFile::exists(home.stateFile()));
    }
};

QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
