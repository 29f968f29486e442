// Outputs are whole or reported: a PDF, a delivery note or a CSV export that cannot be written
// is a failure with the file and the reason, leaves nothing half-written at the target, and
// uses up no document number. A special file named as the target is written in place.

#include "core/OutputFile.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "deliverynote/SellerSettings.h"
#include "companions/HandoffFiles.h"
#include "documents/SlipFile.h"

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

QString WriteSlip(const QString& folder) {
    SlipRecord record;
    record.setField(Name(Recipient), QStringLiteral("山田太郎"));
    record.setField(AddressLine(Recipient, 0), QStringLiteral("東京都千代田区丸の内1-1"));
    const QString path = folder + "/slip.txt";
    return SaveSlipFile(path, record, PrintSettings()) ? path : QString();
}

// A file system of 12 KiB, mounted where root may mount one; empty otherwise.
struct SmallFileSystem {
    QTemporaryDir dir;
    bool mounted = false;
    SmallFileSystem() {
        if (::geteuid() != 0)
            return;
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=12k", "tmpfs", dir.path()});
        mounted = mount.waitForFinished() && mount.exitCode() == 0;
    }
    ~SmallFileSystem() {
        if (mounted)
            QProcess::execute("umount", {dir.path()});
    }
};

} // namespace

class OutputsTest : public QObject {
    Q_OBJECT

private slots:
    // The writer itself: a regular file replaced whole, a device written in place, a folder in
    // the way refused, and the old file kept when the new content is not whole.
    void outputFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.csv");
        QVERIFY(WriteOutputFile(path, "first\r\n"));
        QVERIFY(WriteOutputFile(path, "second\r\n"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

        const WriteResult full = WriteOutputFile("/dev/full", "x");
        QVERIFY(!full);
        QVERIFY2(full.error.contains("/dev/full"), qPrintable(full.error));
        QVERIFY(WriteOutputFile("/dev/null", "x"));

        QDir(dir.path()).mkdir("taken");
        QVERIFY(!WriteOutputFile(dir.filePath("taken"), "x"));

        OutputFile cut(path);
        QFile work(cut.workPath());
        QVERIFY(work.open(QIODevice::WriteOnly));
        work.write("half");
        work.close();
        QVERIFY(!cut.commit(false));
        QVERIFY(file.seek(0));
        QCOMPARE(file.readAll(), QByteArray("second\r\n"));
    }

    // sorano-batch: /dev/full and a file system that fills up are failures (exit 2, one line
    // naming the file); an older PDF at the target stays as it was, and no temporary file is
    // left beside it.
    void batchPdfThatCannotBeWritten() {
        QTemporaryDir home;
        const QString slip = WriteSlip(home.path());
        QVERIFY(!slip.isEmpty());
        ProgramRun run = RunProgram(SORANO_BATCH, {"-o", "/dev/full", slip}, home.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY2(run.err.contains("/dev/full"), qPrintable(run.err));

        run = RunProgram(SORANO_BATCH, {"-o", home.path(), slip}, home.path());
        QCOMPARE(run.exitCode, 2);

        SmallFileSystem small;
        if (!small.mounted)
            QSKIP("a small file system can only be mounted by root here; /dev/full was checked");
        const QString target = small.dir.filePath("slips.pdf");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        run = RunProgram(SORANO_BATCH, {"-n", "200", "-o", target, slip}, home.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(target), qPrintable(run.err));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        QCOMPARE(QDir(small.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"slips.pdf"});
    }

    // kivana: a document whose PDF cannot be written is not issued, and its number goes to the
    // next document that is written.
    void deliveryNoteThatCannotBeWritten() {
        QTemporaryDir home;
        const QString data = home.path() + "/share/Sorano";
        QDir().mkpath(data);
        SlipRecord slip;
        slip.setField(Name(Recipient), QStringLiteral("山田太郎"));
        slip.setField(ItemLine(0), QStringLiteral("りんご"));
        QVERIFY(WriteDeliveryNoteHandoff(slip, data));
        ProgramRun run = RunProgram(KIVANA, {"--pdf", "/dev/full"}, home.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("/dev/full"), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        run = RunProgram(KIVANA, {"--pdf", home.filePath("note.pdf")}, home.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("No. 000001\n"));
    }

    // memora: a CSV export onto a full device is a failure that names it.
    void csvExportThatCannotBeWritten() {
        QTemporaryDir home;
        QFile csv(home.filePath("orders.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("氏名,住所\n山田太郎,東京都千代田区丸の内1-1\n");
        csv.close();
        ProgramRun run = RunProgram(MEMORA, {"import-csv", csv.fileName(), "--group", "お歳暮"}, home.path());
        QCOMPARE(run.exitCode, 0);
        run = RunProgram(MEMORA, {"export-csv", "--group", "お歳暮", "/dev/full"}, home.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("/dev/full"), qPrintable(run.err));
    }
};

QTEST_GUILESS_MAIN(OutputsTest)
#include "tst_outputs.moc"
