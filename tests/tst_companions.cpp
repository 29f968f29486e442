// Companion programs: remote key messages between real processes, starting the companions,
// and the postal-code lookup with its result file.

#include "companions/Companions.h"
#include "companions/PostcodeLink.h"
#include "companions/RemoteKeyMessage.h"
#include "companions/RemoteKeySender.h"
#include "companions/RemoteKeyServer.h"
#include "core/Cp932Text.h"
#include "application/Session.h"
#include "editor/FieldBox.h"
#include "editor/ImageButton.h"
#include "editor/MainWindow.h"
#include "editor/QtLauncher.h"
#include "editor/SlipView.h"

#include "ProgramWindow.h"
#include "RecordingLauncher.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace sorano;

namespace {

// The title this program's window carries. The remote-key socket path is derived from it, and the
// postcode lookup starts lumico with it as its argument.
const QString Caption = QStringLiteral("Sorano[Pipitworksアプリ]");

// Starts `sorano-companion` with these arguments; the test's event loop keeps running while
// it waits, so a receiver in this process can answer.
int RunCompanion(const QStringList& arguments, const QStringList& prefix = {}) {
    // Waits in 10 ms steps with QTest::qWait instead of waitForFinished, which would block and
    // keep a receiver in this process from answering. Returns -1 when the process cannot start,
    // its exit code on a normal exit, and -2 on a crash. A non-empty prefix is run as the program,
    // with the companion and its arguments after the prefix's own arguments.
    QProcess process;
    if (prefix.isEmpty()) {
        process.start(SORANO_COMPANION, arguments);
    } else {
        process.start(prefix.first(), prefix.mid(1) + QStringList{SORANO_COMPANION} + arguments);
    }
    if (!process.waitForStarted(5000))
        return -1;
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 20000)
        QTest::qWait(10);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

// Sends "120_1" to the socket at `path` from a child process running as `uid`: 0 when it was
// answered, 1 when not, more when the child could not connect. The test's events go on
// meanwhile, so that a receiver in this process can answer.
int SendFromChild(const QString& path, uid_t uid) {
    // The message is encoded before fork, so the child only makes system calls. The child ends
    // through _exit, which skips the exit handlers and buffer flushing it inherited from this
    // process. It exits 3 when switching user fails, 4 when it cannot connect and 5 on a short
    // write. Otherwise it exits 0 only if an answer byte of value 1 arrives within 3 s, and 1 if
    // not.
    const QByteArray socketPath = QFile::encodeName(path);
    const QByteArray message = *EncodeRemoteKeyMessage(QStringLiteral("120_1"));
    const pid_t child = fork();
    if (child == 0) {
        // The group is set before the user, because once the user is dropped the process may no
        // longer change its group; the uid doubles as the group id.
        if (uid != getuid() && (setgid(uid) != 0 || setuid(uid) != 0))
            _exit(3);
        const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zeroed and at most sizeof sun_path - 1 bytes are copied, so the path
        // stays zero-terminated; a longer path is cut short.
        std::memcpy(address.sun_path, socketPath.constData(),
                    std::min(sizeof address.sun_path - 1, size_t(socketPath.size())));
        if (connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            _exit(4);
        if (write(peer, message.constData(), size_t(message.size())) != message.size())
            _exit(5);
        pollfd answer{peer, POLLIN, 0};
        char byte = 0;
        _exit(poll(&answer, 1, 3000) == 1 && read(peer, &byte, 1) == 1 && byte == 1 ? 0 : 1);
    }
    int status = 0;
    // WNOHANG with qWait keeps this process's events running until the child ends. The child's
    // exit code is returned, or -1 when it did not exit normally.
    while (waitpid(child, &status, WNOHANG) == 0)
        QTest::qWait(10);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    // A failed open marks the test failed and returns before anything is written.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A slip with its folders and the postal-code link, answering questions from a script.
struct Lookup {
    QTemporaryDir dir;
    SlipRecord record;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    SlipFolders folders;
    QList<QPair<int, bool>> focus;
    // The callback records each focus request as the field and the end flag; the pickUp rows read
    // the last field, or -1 when none came.
    PostcodeLink link{record, dialogs, launcher, folders, [this](int field, bool end) {
                          focus.append({field, end});
                      }};

    // Both folders must exist before a result file or the lumico file can be written into them.
    Lookup() {
        folders.programFolder = dir.path() + "/program";
        folders.dataFolder = dir.path() + "/data";
        QDir().mkpath(folders.programFolder);
        QDir().mkpath(folders.dataFolder);
    }
    // Writes the lookup's result as lumC.sys in code page 932, the file that handleWindowKey
    // reads.
    void result(const QString& text) {
        WriteFile(folders.dataFolder + "/lumC.sys", *EncodeCp932(text));
    }
    // Only the file's presence matters: the recording launcher runs nothing, so no execute bit is
    // set.
    void installLumico() { WriteFile(folders.programFolder + "/lumico", "#!/bin/sh\n"); }
};

} // namespace

// runtime_ lives as long as the test object, so the folder set in initTestCase stays in place for
// every case.
class CompanionsTest : public QObject {
    Q_OBJECT

    QTemporaryDir runtime_;

private slots:
    void initTestCase() {
        // Each run gets its own folder of message sockets.
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }

    // "A_B" is valid with both parts read as 0, and a key above 16 bits is refused. With two
    // separators, the first two parts give key 12 and shift 3.
    void parseRemoteKey_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("shift");
        QTest::newRow("shift F9") << "120_1" << true << 120 << 1;
        QTest::newRow("no shift") << "120_0" << true << 120 << 0;
        QTest::newRow("not numbers") << "A_B" << true << 0 << 0;
        QTest::newRow("resting text") << "SEND" << false << 0 << 0;
        QTest::newRow("no separator") << "120" << false << 0 << 0;
        QTest::newRow("beyond 16 bits") << "70000_1" << false << 0 << 0;
        QTest::newRow("first separator counts") << "12_3_4" << true << 12 << 3;
        QTest::newRow("empty") << "" << false << 0 << 0;
    }
    void parseRemoteKey() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, key);
        QFETCH(int, shift);
        const auto parsed = ParseRemoteKey(text);
        QCOMPARE(parsed.has_value(), valid);
        if (valid) {
            QCOMPARE(int(parsed->keyCode), key);
            QCOMPARE(int(parsed->shift), shift);
        }
    }

    // A message is a 4-byte little-endian length (6: five characters and the closing zero), then
    // the text and a zero byte, 10 bytes in all. A text of 5000 characters passes the 4096-byte
    // limit probed in oversizedAndSlowPeersAreDropped, so no message is made.
    void messageBytes() {
        QCOMPARE(*EncodeRemoteKeyMessage("123_1"), QByteArray("\x06\0\0\0"
                                                              "123_1\0",
                                                              10));
        QVERIFY(!EncodeRemoteKeyMessage(QString(5000, u'x')));
        QVERIFY(RemoteKeySocketPath(Caption).endsWith(".sock"));
        QVERIFY(RemoteKeySocketPath(Caption).startsWith(runtime_.path() + "/pipitworks/"));
    }

    // 0x0077 masks every group and other permission, so the socket folder must be open to its
    // owner only. Equal messages are each delivered, and any text arrives even if it is not a key.
    // Sending to a title with no receiver makes the companion exit with 1.
    void messagesBetweenProcesses() {
        RemoteKeyServer server("Test[受信]");
        QVERIFY(server.listen());
        QCOMPARE(QFile::permissions(runtime_.path() + "/pipitworks") & 0x0077,
                 QFile::Permissions());
        QSignalSpy received(&server, &RemoteKeyServer::textReceived);
        QCOMPARE(RunCompanion({"send", "Test[受信]", "120_1"}), 0);
        QCOMPARE(RunCompanion({"send", "Test[受信]", "120_1"}), 0); // equal messages both count
        QCOMPARE(RunCompanion({"send", "Test[受信]", "住所"}), 0);
        QCOMPARE(received.size(), 3);
        QCOMPARE(received[0][0].toString(), QStringLiteral("120_1"));
        QCOMPARE(received[2][0].toString(), QStringLiteral("住所"));
        QCOMPARE(RunCompanion({"send", "Nobody[受信]", "120_1"}), 1);
    }

    // A header announcing 4097 bytes makes the server close the connection without emitting
    // anything. At exactly 4096 bytes, the last of them the zero, the text is taken, and the peer
    // is then either answered or closed.
    void oversizedAndSlowPeersAreDropped() {
        RemoteKeyServer server("Test[大]");
        QVERIFY(server.listen());
        QSignalSpy received(&server, &RemoteKeyServer::textReceived);
        QLocalSocket socket;
        socket.connectToServer(RemoteKeySocketPath("Test[大]"));
        QVERIFY(socket.waitForConnected(1000));
        QByteArray header(4, '\0');
        qToLittleEndian<quint32>(4097, header.data());
        socket.write(header + QByteArray(4097, 'x'));
        socket.flush();
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(received.size(), 0);

        // At the limit the message is taken.
        QLocalSocket atLimit;
        atLimit.connectToServer(RemoteKeySocketPath("Test[大]"));
        QVERIFY(atLimit.waitForConnected(1000));
        qToLittleEndian<quint32>(4096, header.data());
        atLimit.write(header + QByteArray(4095, '1') + QByteArray(1, '\0'));
        QTRY_COMPARE(received.size(), 1);
        QTRY_VERIFY(atLimit.bytesAvailable() > 0 ||
                    atLimit.state() == QLocalSocket::UnconnectedState);
    }

    // The check of the peer itself: with the folder opened to everybody, a process of
    // another user reaches the socket, and its message is still dropped unanswered.
    void messageFromAnotherUserIsRefused() {
        // Only root can switch to another user in the forked child.
        if (geteuid() != 0)
            QSKIP("needs root to send as another user");
        RemoteKeyServer server("Test[他人]");
        QVERIFY(server.listen());
        QSignalSpy received(&server, &RemoteKeyServer::textReceived);
        const QString path = RemoteKeySocketPath("Test[他人]");
        // Execute for everybody on both folders and 0777 on the socket let another user reach it
        // and connect, so only the check of the peer can refuse the message.
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                          QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(runtime_.path(), open));
        QVERIFY(QFile::setPermissions(RemoteKeySocketFolder(), open));
        QVERIFY(chmod(QFile::encodeName(path).constData(), 0777) == 0);

        // uid 65534 connects but gets no answer byte, so the child exits 1 and nothing is
        // received.
        QCOMPARE(SendFromChild(path, 65534), 1); // connected, not answered
        QCOMPARE(received.size(), 0);
        QCOMPARE(SendFromChild(path, getuid()), 0); // the same way as this user is answered
        QCOMPARE(received.size(), 1);
        // Owner-only permissions are set back so the later cases find the folders as the server
        // makes them.
        QFile::setPermissions(RemoteKeySocketFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(runtime_.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A runtime folder whose name leaves no room in a socket's address: the sockets move to a
    // private folder under the temporary folder, where senders find them too.
    void longRuntimeFolder() {
        QTemporaryDir temporary;
        const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray savedTemporary = qgetenv("TMPDIR");
        // 90 extra characters leave no room for the socket name in sun_path.
        const QString deep = runtime_.path() + "/" + QString(90, u'r');
        QVERIFY(QDir().mkpath(deep));
        // Both variables are saved first and restored at the end of the case.
        qputenv("XDG_RUNTIME_DIR", deep.toUtf8());
        qputenv("TMPDIR", temporary.path().toUtf8());
        {
            // Each block scopes its server, so the first one is gone before the second tries the
            // same title.
            RemoteKeyServer server("Test[長]");
            QVERIFY2(server.listen(), qPrintable(server.errorString()));
            QSignalSpy received(&server, &RemoteKeyServer::textReceived);
            const QString folder = QFileInfo(RemoteKeySocketPath("Test[長]")).path();
            // The fallback folder is <TMPDIR>/pipitworks-<uid>, open to its owner only, like the
            // one in the runtime folder.
            QCOMPARE(folder, temporary.path() + QStringLiteral("/pipitworks-%1").arg(getuid()));
            QCOMPARE(QFile::permissions(folder) & 0x0077, QFile::Permissions());
            QCOMPARE(RunCompanion({"send", "Test[長]", "120_1"}), 0);
            QCOMPARE(received.size(), 1);
            // Nor is a message sent into it once others can enter it: in a folder that every
            // user can write, whoever made the socket is not known.
            QVERIFY(chmod(QFile::encodeName(folder).constData(), 0755) == 0);
            QCOMPARE(RunCompanion({"send", "Test[長]", "120_1"}), 1);
            QCOMPARE(received.size(), 1);
            // Back to 0700, so the folder is left as the server made it.
            QVERIFY(chmod(QFile::encodeName(folder).constData(), 0700) == 0);
        }
        {
            // A folder of that name that others can enter is not used.
            QVERIFY(chmod(QFile::encodeName(temporary.path() +
                                            QStringLiteral("/pipitworks-%1").arg(getuid()))
                              .constData(),
                          0777) == 0);
            RemoteKeyServer server("Test[長]");
            // With the folder at 0777, the server refuses to listen rather than use it.
            QVERIFY(!server.listen());
        }
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        qputenv("TMPDIR", savedTemporary);
    }

    // A flood of idle peers (from another process, with this one's descriptors limited) uses
    // up nothing: beyond a few they are closed at once, and a real message is still answered.
    void idlePeersDoNotStopTheReceiver() {
        if (QStandardPaths::findExecutable("python3").isEmpty())
            QSKIP("the idle peers are made by python3, which this machine lacks");
        RemoteKeyServer server("Test[混雑]");
        QVERIFY(server.listen());
        QSignalSpy received(&server, &RemoteKeyServer::textReceived);
        QProcess flood;
        // The script opens 300 connections, retrying each up to 1000 times at 10 ms while the
        // backlog is full. It then prints "connected" and holds the connections for 30 s.
        flood.start("python3", {"-c", R"(
import socket, sys, time
peers = []
for _ in range(300):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    for _ in range(1000):
        try:
            s.connect(sys.argv[1])
            break
        except BlockingIOError:  # the server's backlog is full for a moment
            time.sleep(0.01)
    peers.append(s)
print("connected", flush=True)
time.sleep(30)
)", RemoteKeySocketPath("Test[混雑]")});
        QVERIFY(flood.waitForStarted());
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
        rlimit limited = saved;
        // The soft limit of open descriptors drops to 160, fewer than the 300 peers, once the
        // flood has started, so the receiver cannot keep every peer open.
        limited.rlim_cur = 160; // the flood alone would need twice as many
        QVERIFY(setrlimit(RLIMIT_NOFILE, &limited) == 0);
        QByteArray said;
        // Output is gathered across retries until "connected" shows; standard error goes into the
        // failure text.
        QTRY_VERIFY2_WITH_TIMEOUT((said += flood.readAll()).contains("connected"),
                                  (said + flood.readAllStandardError()).constData(), 30000);
        QProcess sender;
        sender.start(SORANO_COMPANION, {"send", "Test[混雑]", "120_1"});
        QTRY_VERIFY_WITH_TIMEOUT(sender.state() == QProcess::NotRunning, 30000);
        // The flood is killed and the limit restored before the comparisons, because a failing
        // QCOMPARE returns at once and would leave both in place for the next cases.
        flood.kill();
        flood.waitForFinished();
        setrlimit(RLIMIT_NOFILE, &saved);
        QCOMPARE(sender.exitCode(), 0);
        QCOMPARE(received.size(), 1);
        QVERIFY(server.isListening());
    }

    void staleSocketIsReplaced() {
        {
            // While a live server holds a title, a second one cannot listen on it. Once it is
            // gone, a plain file at the socket path is taken as stale and replaced.
            RemoteKeyServer first("Test[古]");
            QVERIFY(first.listen());
            RemoteKeyServer second("Test[古]");
            QVERIFY(!second.listen()); // a live window of that title keeps it
        }
        // Makes sure the socket folder exists so that the stale file can be written at the
        // socket's path.
        QDir().mkpath(runtime_.path() + "/pipitworks");
        WriteFile(RemoteKeySocketPath("Test[古]"), "stale");
        RemoteKeyServer again("Test[古]");
        QVERIFY(again.listen());
    }

    void startingTheAddressBook() {
        QTemporaryDir dir;
        const QString program = dir.path() + "/Sorano";
        QDir().mkpath(program);
        const QString record = dir.path() + "/started.txt";
        // A shell script named memora appends each argument it gets, in brackets, to started.txt;
        // only the owner may run it.
        WriteFile(program + "/memora",
                  QString("#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '%1'; done\n")
                      .arg(record)
                      .toUtf8());
        QFile::setPermissions(program + "/memora",
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess listener;
        // A companion listening under the address book's window title prints what it receives; the
        // test waits until its socket exists.
        listener.start(SORANO_COMPANION, {"listen", "Memora[Pipitworksアプリ]"});
        QVERIFY(listener.waitForStarted());
        QTRY_VERIFY(QFile::exists(RemoteKeySocketPath("Memora[Pipitworksアプリ]")));

        ScriptedDialogs dialogs;
        QtLauncher launcher;
        // QtLauncher really runs the script, and the send callback gives the message 5 s.
        QVERIFY(StartCompanion(
            Companion::Memora, program, dialogs, launcher,
            [](const QString& title, const QString& text) { SendRemoteKey(title, text, 5000); }));
        const auto startedWith = [&record] {
            QFile started(record);
            return started.open(QIODevice::ReadOnly) ? started.readAll() : QByteArray();
        };
        // The address book is started with papp5 alone, and the listener then prints the message
        // it got, 123_1.
        QTRY_COMPARE(startedWith(), QByteArray("[papp5]\n"));
        QTRY_VERIFY(listener.bytesAvailable() > 0 || listener.waitForReadyRead(100));
        QCOMPARE(QString::fromUtf8(listener.readAllStandardOutput()).trimmed(),
                 QStringLiteral("123_1"));
        listener.kill();
        listener.waitForFinished();
        // No message box is shown when the companion exists.
        QVERIFY(dialogs.shown.isEmpty());
    }

    void missingCompanion() {
        QTemporaryDir dir;
        ScriptedDialogs dialogs;
        RecordingLauncher launcher;
        // An empty program folder holds neither companion. Yes to the first question opens the
        // homepage once, and No to the second opens nothing, so the launcher records a single
        // line.
        dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
        QVERIFY(!StartCompanion(Companion::Kivana, dir.path(), dialogs, launcher, nullptr));
        QVERIFY(!StartCompanion(Companion::Memora, dir.path(), dialogs, launcher, nullptr));
        QCOMPARE(dialogs.shown.size(), 2);
        QCOMPARE(dialogs.shown[0].text,
                 QStringLiteral("Kivana Ver23 "
                                "がインストールされていません\r\nPipitworksホームページからダウンロ"
                                "ードしていただけます\r\nインストールしますか？"));
        QCOMPARE(dialogs.shown[1].text,
                 QStringLiteral("Memora Ver23 "
                                "がインストールされていません\r\nMemoraはPipitworksホームページから"
                                "ダウンロードしていただけます\r\nインストールしますか？"));
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("[Pipitworksアプリ]"));
        QCOMPARE(dialogs.shown[0].buttons, MessageButtons::YesNo);
        QCOMPARE(dialogs.shown[0].icon, MessageIcon::Warning);
        QCOMPARE(launcher.started, QStringList{"url https://www.pipitworks.com/"});
    }

    void launchingTheSearch() {
        Lookup lookup;
        lookup.installLumico();
        // Field 6 is party 1's postal code. A left click on party 1 starts lumico with one
        // argument: the caption, then >>> and that code. It also makes party 1 active and moves
        // the focus to field 6.
        lookup.record.setField(6, "888-8888");
        lookup.link.launchPostcodeSearch(1, PostcodeLink::NoModifier, PostcodeLink::LeftButton);
        QCOMPARE(lookup.launcher.started, QStringList{"program " + lookup.folders.programFolder +
                                                      "/lumico " + Caption + ">>>888-8888"});
        QCOMPARE(lookup.link.activeParty(), 1);
        QCOMPARE(lookup.focus.last().first, 6);
        lookup.launcher.started.clear();
        // A right click on party 0, whose postal code is empty here, starts lumico with the
        // caption alone and makes party 0 active.
        lookup.link.launchPostcodeSearch(0, PostcodeLink::NoModifier, PostcodeLink::RightButton);
        QCOMPARE(lookup.launcher.started,
                 QStringList{"program " + lookup.folders.programFolder + "/lumico " + Caption});
        QCOMPARE(lookup.link.activeParty(), 0);

        // Without the lumico file a message is shown, yet the clicked party still becomes active.
        Lookup missing;
        missing.link.launchPostcodeSearch(1, PostcodeLink::NoModifier, PostcodeLink::LeftButton);
        QCOMPARE(missing.dialogs.shown.size(), 1);
        QVERIFY(missing.dialogs.shown[0].text.startsWith(
            "Lumico Ver23 がインストールされていません\r\n"));
        QCOMPARE(missing.link.activeParty(), 1);
    }

    // Each row: the result file, field 2 before, the answer to a question, and afterwards
    // fields 0 and 2, whether a question was asked, and the focused field.
    void pickUp_data() {
        // The only case that asks is field 2 already holding a longer text that begins with the
        // result. A different address is replaced at once, and an equal one is left as it is.
        // Without a postal code nothing changes and no focus moves. Without an address only field
        // 0 is set, and the focus goes to field 1. Quoted values may span CR LF line ends and hold
        // commas.
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("postal");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("focus");
        QTest::newRow("empty line") << "100-0001,東京都千代田区"
                                    << "" << false << "100-0001"
                                    << "東京都千代田区" << false << 2;
        QTest::newRow("more text, No") << "100-0001,東京都千代田区"
                                       << "東京都千代田区1-2-3" << false << "100-0001"
                                       << "東京都千代田区1-2-3" << true << 2;
        QTest::newRow("more text, Yes") << "100-0001,東京都千代田区"
                                        << "東京都千代田区1-2-3" << true << "100-0001"
                                        << "東京都千代田区" << true << 2;
        QTest::newRow("another address") << "100-0001,東京都千代田区"
                                         << "大阪府" << false << "100-0001"
                                         << "東京都千代田区" << false << 2;
        QTest::newRow("equal") << "100-0001,東京都千代田区"
                               << "東京都千代田区" << false << "100-0001"
                               << "東京都千代田区" << false << 2;
        QTest::newRow("no postal code") << ",東京都"
                                        << "x" << false << ""
                                        << "x" << false << -1;
        QTest::newRow("no address") << "100-0001\r\n"
                                    << "x" << false << "100-0001"
                                    << "x" << false << 1;
        QTest::newRow("quoted, line ends") << "\"100-0001\"\r\n\"東京都, 港区\"\r\n"
                                           << "" << false << "100-0001"
                                           << "東京都, 港区" << false << 2;
    }
    void pickUp() {
        QFETCH(QString, result);
        QFETCH(QString, before);
        QFETCH(bool, yes);
        QFETCH(QString, postal);
        QFETCH(QString, address);
        QFETCH(bool, asked);
        QFETCH(int, focus);
        Lookup lookup;
        lookup.result(result);
        lookup.record.setField(2, before);
        lookup.dialogs.answers = {yes ? MessageAnswer::Yes : MessageAnswer::No};
        // Key 120 with shift 1 is the message 120_1. Party 0 is active by default, so the result
        // fills fields 0 and 2.
        lookup.link.handleWindowKey(120, 1);
        QCOMPARE(lookup.record.field(0), postal);
        QCOMPARE(lookup.record.field(2), address);
        QCOMPARE(!lookup.dialogs.shown.isEmpty(), asked);
        if (asked) {
            const Message& question = lookup.dialogs.shown[0];
            // The question quotes the old and the new address, defaults to No and shows no icon.
            QCOMPARE(question.text, "すでに住所が入力されています\r\n\r\n" + before +
                                        "\r\n を\r\n東京都千代田区\r\n に置き換えますか？");
            QCOMPARE(question.defaultButton, MessageAnswer::No);
            QCOMPARE(question.title, QStringLiteral("Lumico-住所自動入力機能"));
            QCOMPARE(question.icon, MessageIcon::None);
        }
        QCOMPARE(lookup.focus.isEmpty() ? -1 : lookup.focus.last().first, focus);
    }

    void otherKeysAndNoResultDoNothing() {
        Lookup lookup;
        // Each call comes before lumC.sys exists or differs from key 120 with shift 1 in one part,
        // and none of them writes field 0. The last two calls show that the result file is read
        // again on each key, so overwriting field 0 with x is undone.
        lookup.link.handleWindowKey(120, 1); // no lumC.sys
        lookup.result("100-0001,東京都");
        lookup.link.handleWindowKey(120, 0);
        lookup.link.handleWindowKey(121, 1);
        lookup.link.handleWindowKey(120, 3);
        QVERIFY(lookup.record.field(0).isEmpty());
        lookup.link.handleWindowKey(120, 1);
        lookup.record.setField(0, "x");
        lookup.link.handleWindowKey(120, 1); // the same result again
        QCOMPARE(lookup.record.field(0), QStringLiteral("100-0001"));
    }

    void modifierClickFillsTheClickedBlockOnly() {
        Lookup lookup;
        lookup.installLumico();
        lookup.result("530-0001,大阪府大阪市");
        // The plain click makes party 1 active. The Shift-click on party 0 reads the waiting
        // result straight into party 0's fields 0 and 2 and focuses field 2 with the end flag.
        // Party 1 stays active, so the next key fills party 1's fields 6 and 8.
        lookup.link.launchPostcodeSearch(1, PostcodeLink::NoModifier, PostcodeLink::LeftButton);
        lookup.link.launchPostcodeSearch(0, PostcodeLink::ShiftKey, PostcodeLink::LeftButton);
        QCOMPARE(lookup.record.field(0), QStringLiteral("530-0001"));
        QCOMPARE(lookup.record.field(2), QStringLiteral("大阪府大阪市"));
        QCOMPARE(lookup.focus.last(), qMakePair(2, true));
        QCOMPARE(lookup.link.activeParty(), 1);
        lookup.link.handleWindowKey(120, 1);
        QCOMPARE(lookup.record.field(6), QStringLiteral("530-0001"));
        QCOMPARE(lookup.record.field(8), QStringLiteral("大阪府大阪市"));
    }

    // The program's window receives Shift+F9 from another process and fills the recipient.
    void windowTakesTheResultFromAMessage() {
        QTemporaryDir home;
        ProgramWindow program(home.path());
        program.start();
        QVERIFY(program.show());
        SlipRecord& record = program.record;
        MainWindow& window = program.window;
        WriteFile(program.workspace.folders.dataFolder + "/lumC.sys",
                  *EncodeCp932(QStringLiteral("\"100-0005\",\"東京都千代田区丸の内\"\r\n")));
        // RunCompanion keeps the events running so the window's own receiver can answer; once the
        // window is closed the send finds no receiver and exits 1.
        QCOMPARE(RunCompanion({"send", Caption, "120_1"}), 0);
        QCOMPARE(record.field(0), QStringLiteral("100-0005"));
        QCOMPARE(window.slipView().box(2)->text(), QStringLiteral("東京都千代田区丸の内"));
        window.close();
        QCOMPARE(RunCompanion({"send", Caption, "120_1"}), 1); // no longer receiving
    }

    // A Shift-click on the lookup image takes the result and leaves the caret after the
    // address, so that the next key goes on writing it instead of replacing it.
    void modifierClickLeavesTheCaretAfterTheAddress() {
        QTemporaryDir home;
        ProgramWindow program(home.path());
        program.start();
        QVERIFY(program.show());
        program.window.activateWindow();
        WriteFile(program.workspace.folders.dataFolder + "/lumC.sys",
                  *EncodeCp932(QStringLiteral("\"530-0001\",\"大阪府大阪市北区梅田\"\r\n")));
        // Image 9 is the lookup image whose result lands in the recipient's fields 0 and 2.
        QTest::mouseClick(program.window.image(9), Qt::LeftButton, Qt::ShiftModifier);
        FieldBox* address = program.window.slipView().box(2);
        QTRY_VERIFY(address->hasFocus());
        QTest::qWait(50); // whatever the focus brings has run
        // No selection and the caret at the end mean the typed 1-1 extends the address instead of
        // replacing it.
        QVERIFY(!address->hasSelectedText());
        QCOMPARE(address->cursorPosition(), int(address->text().size()));
        QTest::keyClicks(address, "1-1");
        QCOMPARE(program.record.field(2), QStringLiteral("大阪府大阪市北区梅田1-1"));
        program.window.close();
    }

    // A message whose handling keeps a question open longer than a peer gets to deliver one,
    // and a sender that goes away meanwhile: the window goes on, answers whoever is still
    // there, and writes its state file at the end.
    void slowHandlingAndAVanishedSender() {
        QTemporaryDir home;
        ProgramWindow program(home.path(), home.path() + "/Sorano");
        program.start();
        QVERIFY(program.show());
        WriteFile(program.workspace.folders.dataFolder + "/lumC.sys",
                  *EncodeCp932(QStringLiteral("\"100-0005\",\"東京都千代田区丸の内\"\r\n")));
        program.record.setField(2, QStringLiteral("東京都千代田区丸の内一丁目"));
        // Each question is answered only after 5.6 s in a nested event loop, longer than a peer
        // gets to deliver a message.
        program.dialogs.answerAfterMs = 5600;
        program.dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};

        // The first sender stays to the end and exits 0 once the Yes answer has replaced field 2.
        QCOMPARE(RunCompanion({"send", Caption, "120_1"}), 0);
        QCOMPARE(program.dialogs.shown.size(), 1);
        QCOMPARE(program.record.field(2), QStringLiteral("東京都千代田区丸の内"));

        program.record.setField(2, QStringLiteral("東京都千代田区丸の内一丁目"));
        QProcess sender;
        sender.start(SORANO_COMPANION, {"send", Caption, "120_1"});
        QVERIFY(sender.waitForStarted());
        // The second sender is killed 1.5 s in, while the question is still open. The window still
        // asks and replaces the address, and the sender ends as a crash.
        QTimer::singleShot(1500, &sender, &QProcess::kill); // while the question is open
        QTRY_COMPARE_WITH_TIMEOUT(program.dialogs.shown.size(), 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(program.record.field(2),
                                  QStringLiteral("東京都千代田区丸の内"), 10000);
        QTRY_COMPARE(sender.state(), QProcess::NotRunning);
        QCOMPARE(sender.exitStatus(), QProcess::CrashExit);
        QTest::qWait(200); // what the vanished peer left behind is cleared away

        program.dialogs.answerAfterMs = 0;
        // SEND asks nothing; its answer shows the receiver still works after the vanished peer.
        QCOMPARE(RunCompanion({"send", Caption, "SEND"}), 0); // still receiving
        program.record.setField(5, QStringLiteral("最後の名前"));
        // Closing the window writes the state file, which must hold the name set just before, in
        // code page 932.
        program.window.close();
        QFile state(program.workspace.folders.stateFile);
        QVERIFY(state.open(QIODevice::ReadOnly));
        QVERIFY(state.readAll().contains(*EncodeCp932(QStringLiteral("最後の名前"))));
    }
};

QTEST_MAIN(CompanionsTest)
#include "tst_companions.moc"
