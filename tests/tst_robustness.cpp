// Nothing lost and nothing hung: saves killed halfway, a full disk, and oversized input.

#include "companions/AddressBookImport.h"
#include "core/Cp932Text.h"
#include "core/SmallTextFile.h"
#include "core/SlipRecord.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"

#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace sorano;

namespace {

// An unreadable or missing file gives an empty array. The loop below guards this with
// QFile::exists, so an absent file is not counted as damaged.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each field gets the text plus its own number, so no two fields are alike.
void Fill(SlipRecord& record, const QString& text) {
    for (int n = 0; n < SlipRecord::FieldCount; ++n)
        record.setField(n, text + QString::number(n));
}

} // namespace

class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    // A save killed at any moment leaves the earlier file or the new one, whole.
    void killedSavesLeaveWholeFiles() {
        QTemporaryDir dir;
        SlipRecord a;
        SlipRecord b;
        // 200 and 300 characters per field give files of different sizes, so a cut-off copy of
        // either cannot equal a whole one.
        Fill(a, QString(200, u'あ'));
        Fill(b, QString(300, u'イ'));
        PrintSettings settings;
        const QString reference = dir.filePath("reference");
        QVERIFY(SaveSlipFile(reference + "A", a, settings));
        QVERIFY(SaveSlipFile(reference + "B", b, settings));
        const QByteArray wholeA = Bytes(reference + "A");
        const QByteArray wholeB = Bytes(reference + "B");

        const QString path = dir.filePath("sorano.ini");
        // The fixed seed 23 makes the kill delays the same on every run.
        QRandomGenerator random(23);
        int interrupted = 0;
        int damaged = 0;
        for (int round = 0; round < 40; ++round) {
            QProcess saver;
            saver.start(SLIP_SAVER, {"loop", path});
            QVERIFY(saver.waitForStarted());
            // bounded(60u) gives 0 to 59, so each save is killed 20 to 79 ms after it starts.
            QTest::qWait(20 + int(random.bounded(60u)));
            ::kill(pid_t(saver.processId()), SIGKILL);
            QVERIFY(saver.waitForFinished());
            ++interrupted;
            const QByteArray now = Bytes(path);
            // Only a file that exists and matches neither reference counts as damaged.
            if (QFile::exists(path) && now != wholeA && now != wholeB)
                ++damaged;
        }
        // A kill between writing the new file and putting it in place can leave the new file
        // under a temporary name beside the whole one; it is counted, not a damage.
        const qsizetype leftOver = QDir(dir.path()).entryList({"sorano.ini.*"}, QDir::Files).size();
        qInfo("saves interrupted by SIGKILL: %d, files found damaged: %d, temporary files left: %d",
              interrupted, damaged, int(leftOver));
        QCOMPARE(damaged, 0);
    }

    void fullDiskKeepsTheEarlierFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("slip.txt");
        SlipRecord record;
        record.setField(5, "old");
        PrintSettings settings;
        QVERIFY(SaveSlipFile(path, record, settings));
        const QByteArray before = Bytes(path);
        QProcess saver;
        // The saver's "limited" mode must fail with exit 1 and a "slip_saver: " message, and it
        // must leave the earlier bytes untouched.
        saver.start(SLIP_SAVER, {"limited", path});
        QVERIFY(saver.waitForFinished());
        QCOMPARE(saver.exitCode(), 1);
        QVERIFY(saver.readAllStandardError().startsWith("slip_saver: "));
        QCOMPARE(Bytes(path), before);
    }

    void oversizedSlipFiles() {
        QTemporaryDir dir;
        SlipRecord record;
        PrintSettings settings;
        ScriptedDialogs dialogs;
        // The workspace is tied to the local record, so each load below fills record directly.
        SlipWorkspace workspace{record, settings, dialogs, {}};
        workspace.folders.programFolder = dir.path();

        // 50 MB without a line end: one line, cut to the longest line kept.
        const QString huge = dir.filePath("huge.txt");
        {
            QFile file(huge);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Three marker bytes and then 50 blocks of 1 MiB, with no line end anywhere.
            const QByteArray block(1024 * 1024, 'x');
            file.write("###");
            for (int i = 0; i < 50; ++i)
                file.write(block);
        }
        QCOMPARE(LoadSlipFile(huge, workspace), SlipFileLoad::Loaded);
        // The kept text is MaxLineBytes less 3, which fits a line cut to MaxLineBytes bytes with
        // the "###" marker then removed.
        QCOMPARE(record.field(0).size(), MaxLineBytes - 3);
        QVERIFY(record.field(1).isEmpty());

        // A 10 MB line among ordinary ones, and a file of many lines: only the slip's lines.
        const QString mixed = dir.filePath("mixed.txt");
        {
            QFile file(mixed);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The three marked lines fill fields 0 to 2. The 100000 extra lines must not shift
            // them or make the load fail.
            file.write("###a\r\n###" + QByteArray(10 * 1024 * 1024, 'y') + "\r\n###c\r\n");
            for (int i = 0; i < 100000; ++i)
                file.write("###z\r\n");
        }
        QCOMPARE(LoadSlipFile(mixed, workspace), SlipFileLoad::Loaded);
        QCOMPARE(record.field(0), QStringLiteral("a"));
        QCOMPARE(record.field(1).size(), MaxLineBytes - 3);
        QCOMPARE(record.field(2), QStringLiteral("c"));
        // The loaded record, including the cut field, must save again.
        QVERIFY(SaveSlipFile(dir.filePath("again.txt"), record, settings));
    }

    void largeGroupFolder() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Mem_Data/Gro1");
        QDir().mkpath(folder);
        for (int i = 0; i < 10000; ++i) {
            // Names are ■ plus a zero-padded five-digit number, so ■00000 comes first in name
            // order.
            QFile file(folder + QStringLiteral("/■%1").arg(i, 5, 10, QChar(u'0')));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("100-0001\r\n");
        }
        // Group 1, with its entries listed from the folder's files.
        AddressBookGroup group{1, folder, GroupEntries(folder), {}};
        QCOMPARE(group.entries.size(), 10000);
        QCOMPARE(group.entries.first(), QStringLiteral("■00000"));
        SlipRecord record;
        // The last of the 10000 entries must load, and its first line fills field 0.
        QVERIFY(LoadGroupEntry(record, group, QStringLiteral("■09999")));
        QCOMPARE(record.field(0), QStringLiteral("100-0001"));
    }
};

QTEST_GUILESS_MAIN(RobustnessTest)
#include "tst_robustness.moc"
