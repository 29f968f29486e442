// One window per program: a later start of sorano, memora, kivana or lumico hands its
// command line to the running one and ends at once; the running one does what it asks.

#include "addressbook/AddressBookHandoff.h"
#include "application/Session.h"
#include "companions/SingleInstance.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipFolders.h"
#include "core/SlipRecord.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"

#include "ProgramRun.h"
#include "ScriptedDialogs.h"
#include "WindowSocket.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace sorano;
using namespace sorano::SlipField;

class SingleInstanceTest : public QObject {
    Q_OBJECT

private slots:
    // This test plays the running program: each real program started later hands its
    // argument over and ends within a second or two, without opening a window.
    void laterStartsHandOver_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("argument");
        QTest::newRow("memora") << QStringLiteral(MEMORA) << "memora" << "papp5";
        QTest::newRow("kivana") << QStringLiteral(KIVANA) << "kivana" << "YuuPac";
        QTest::newRow("lumico") << QStringLiteral(LUMICO) << "lumico"
                                << QStringLiteral("Sorano[Pipitworksアプリ]>>>1000005");
        QTest::newRow("sorano") << QStringLiteral(SORANO_PROGRAM) << "sorano" << "";
    }
    void laterStartsHandOver() {
        QFETCH(QString, program);
        QFETCH(QString, name);
        QFETCH(QString, argument);
        QTemporaryDir home;
        const QProcessEnvironment env = HomeEnvironment(home.path());
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(env.value("XDG_RUNTIME_DIR")));
        SingleInstance running(name);
        QVERIFY(!running.handOver({}));
        QSignalSpy received(&running, &SingleInstance::argumentReceived);
        QProcess later;
        later.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        later.start(program, argument.isEmpty() ? QStringList() : QStringList{argument});
        QVERIFY(later.waitForStarted());
        while (later.state() != QProcess::NotRunning && timer.elapsed() < 20000)
            QTest::qWait(20); // the running side answers from this event loop
        qputenv("XDG_RUNTIME_DIR", runtime);
        QCOMPARE(later.exitCode(), 0);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toString(), argument);
    }

    // End to end with two real Sorano starts: the second, "sorano papp5" from the address
    // book, ends at once, and the running window takes the hand-off (its sender shows in the
    // state file it writes at the end).
    void secondSoranoImportsInTheFirst() {
        QTemporaryDir home;
        QProcess first;
        first.setProcessEnvironment(HomeEnvironment(home.path()));
        first.start(SORANO_PROGRAM, {});
        QVERIFY(first.waitForStarted());
        // Started up, its folders made: the window answers.
        QTRY_VERIFY_WITH_TIMEOUT(
            WindowAnswers(home.path() + "/run", QStringLiteral("Sorano[Pipitworksアプリ]")), 30000);

        SlipFolders folders;
        folders.dataFolder = home.path() + "/share/Sorano";
        folders.baseFolder = home.path() + "/";
        Contact recipient;
        recipient.name = QStringLiteral("山田太郎");
        recipient.address1 = QStringLiteral("東京都千代田区丸の内1-1");
        Contact shop;
        shop.name = QStringLiteral("ソラノ商店");
        shop.address1 = QStringLiteral("東京都渋谷区神宮前1-2-3");
        QVERIFY(WriteSingleContactHandoff(folders, recipient, shop));

        const ProgramRun second = RunProgram(SORANO_PROGRAM, {"papp5"}, home.path(), 20000);
        QCOMPARE(second.exitCode, 0);
        QTest::qWait(500); // the first one imports after it let the second go
        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(20000));
        SlipRecord state;
        PrintSettings settings;
        ScriptedDialogs quiet;
        SlipWorkspace workspace{state, settings, quiet, {}};
        LoadSlipFile(folders.dataFolder + "/sorano.ini", workspace);
        QCOMPARE(state.field(Name(Sender)), QStringLiteral("ソラノ商店"));
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
