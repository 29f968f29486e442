// Two programs writing one of our SQLite files at the same moment: each write waits for the
// other instead of failing, and a file made by two programs at once is made once.

#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "companions/HandoffFiles.h"
#include "documents/SlipFile.h"

#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

constexpr int Rounds = 6;

// Starts a run of `program` for each argument list, together, and waits for them all.
QList<ProgramRun> RunTogether(const QString& program, const QList<QStringList>& arguments,
                              const QString& home) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(HomeEnvironment(home));
    }
    for (qsizetype i = 0; i < arguments.size(); ++i)
        processes[size_t(i)]->start(program, arguments[i]);
    QList<ProgramRun> runs;
    for (auto& process : processes) {
        ProgramRun run;
        if (process->waitForFinished(120000))
            run.exitCode = process->exitCode();
        run.out = QString::fromUtf8(process->readAllStandardOutput());
        run.err = QString::fromUtf8(process->readAllStandardError());
        runs << run;
    }
    return runs;
}

} // namespace

class ConcurrentWritersTest : public QObject {
    Q_OBJECT

private slots:
    // Two delivery notes issued at the same moment, again and again: every one is issued,
    // and no number is given twice.
    void deliveryNotesAtOnce() {
        QTemporaryDir home;
        const QString data = home.path() + "/share/Sorano";
        QDir().mkpath(data);
        SlipRecord slip;
        slip.setField(Name(Recipient), QStringLiteral("山田太郎"));
        slip.setField(ItemLine(0), QStringLiteral("りんご"));
        QVERIFY(WriteDeliveryNoteHandoff(slip, data));
        QSet<QString> numbers;
        for (int round = 0; round < Rounds; ++round) {
            const QList<ProgramRun> runs =
                RunTogether(KIVANA, {{"--pdf", home.filePath(QString("a%1.pdf").arg(round))},
                                     {"--pdf", home.filePath(QString("b%1.pdf").arg(round))}},
                            home.path());
            for (const ProgramRun& run : runs) {
                QVERIFY2(run.exitCode == 0, qPrintable(run.err));
                numbers.insert(run.out.trimmed());
            }
        }
        QCOMPARE(numbers.size(), 2 * Rounds);
    }

    // Two printers of the batch on a data folder without a journal yet: both make it, and
    // every row is kept.
    void journalRowsAtOnce() {
        for (int round = 0; round < Rounds; ++round) {
            QTemporaryDir home;
            SlipRecord record;
            record.setField(Name(Recipient), QStringLiteral("山田太郎"));
            const QString slip = home.filePath("slip.txt");
            QVERIFY(SaveSlipFile(slip, record, PrintSettings()));
            const QList<ProgramRun> runs = RunTogether(
                SORANO_BATCH, {{"-o", home.filePath("a.pdf"), slip, slip}, {"-o", home.filePath("b.pdf"), slip, slip}},
                home.path());
            for (const ProgramRun& run : runs)
                QVERIFY2(run.exitCode == 0 && run.err.isEmpty(), qPrintable(run.err));
            const ProgramRun journal = RunProgram(SORANO_BATCH, {"--journal"}, home.path());
            QCOMPARE(journal.exitCode, 0);
            QCOMPARE(journal.out.count(u'\n'), 1 + 4);
        }
    }

    // Two imports into one address book at once: both are stored whole.
    void importsAtOnce() {
        QTemporaryDir home;
        QList<QStringList> arguments;
        for (const QString& group : {QStringLiteral("お歳暮"), QStringLiteral("お中元")}) {
            QFile csv(home.filePath(group + ".csv"));
            QVERIFY(csv.open(QIODevice::WriteOnly));
            csv.write("氏名,郵便番号,住所\n");
            for (int row = 0; row < 200; ++row)
                csv.write(QStringLiteral("%1 様%2,100-0005,東京都千代田区丸の内1-%2\n").arg(group).arg(row).toUtf8());
            csv.close();
            arguments << QStringList{"import-csv", csv.fileName(), "--group", group};
        }
        for (const ProgramRun& run : RunTogether(MEMORA, arguments, home.path())) {
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, QStringLiteral("200 imported, 0 rejected\n"));
        }
    }
};

QTEST_GUILESS_MAIN(ConcurrentWritersTest)
#include "tst_concurrent_writers.moc"
