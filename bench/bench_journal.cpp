// The print history's search over a journal of 100,000 printed slips: a name found among them
// (newest first), a name printed once, a postal code typed without its hyphen, two words that
// must both be found, and the count of rows found. The rows are written without their search
// text, as an older journal holds them; the first open makes it ("FillSearchTexts").

#include "application/PrintJournal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <memory>

using namespace sorano;

namespace {

constexpr int Rows = 100000;

// A journal of `Rows` rows over the last year, with one row for "一度だけ".
struct Journal {
    QTemporaryDir dir;
    QString path = dir.path() + "/journal.sqlite";
    std::unique_ptr<PrintJournal> opened;
    PrintJournal& journal;
    qint64 fillMs = 0; // making the search texts of every row, at the first open

    Journal() : opened(std::make_unique<PrintJournal>(path)), journal(*opened) {
        JournalEntry first;
        first.source = QStringLiteral("window");
        first.runId = QStringLiteral("r");
        first.status = QStringLiteral("sent");
        first.recipientName = QStringLiteral("一度だけ");
        journal.record(first);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "fill");
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec("BEGIN");
        query.prepare("INSERT INTO printed (printed_at, source, run_id, status, recipient_name, "
                      "recipient_postal, recipient_address, recipient_phone, slip) VALUES (?, "
                      "'batch', ?, 'sent', ?, ?, ?, ?, ?)");
        const QDateTime start = QDateTime::currentDateTime().addDays(-365);
        const QByteArray slip(3000, 'x');
        for (int i = 0; i < Rows; ++i) {
            query.addBindValue(start.addSecs(i * 300).toString(Qt::ISODate));
            query.addBindValue(QString::number(i / 100));
            query.addBindValue(QStringLiteral("顧客%1 様").arg(i % 5000));
            query.addBindValue(QStringLiteral("%1-%2").arg(100 + i % 900).arg(i % 10000, 4, 10, QChar(u'0')));
            query.addBindValue(QStringLiteral("東京都千代田区丸の内%1丁目").arg(i % 9 + 1));
            query.addBindValue(QStringLiteral("03-%1-%2").arg(1000 + i % 9000).arg(i % 10000, 4, 10, QChar(u'0')));
            query.addBindValue(slip);
            query.exec();
        }
        query.exec("COMMIT");
        query.exec("UPDATE printed SET search_text = NULL");
        QElapsedTimer timer;
        timer.start();
        PrintJournal reopened(path);
        reopened.count({});
        fillMs = timer.elapsed();
    }
};

Journal& Shared() {
    static Journal journal;
    return journal;
}

void FindACommonName(benchmark::State& state) {
    Journal& j = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(j.journal.search(QStringLiteral("顧客4321"), {}, {}, 2000));
}
BENCHMARK(FindACommonName)->Unit(benchmark::kMillisecond);

void FindANamePrintedOnce(benchmark::State& state) {
    Journal& j = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(j.journal.search(QStringLiteral("一度だけ"), {}, {}, 2000));
}
BENCHMARK(FindANamePrintedOnce)->Unit(benchmark::kMillisecond);

// The search texts of 100,000 rows of an older journal, made once when it first opens.
void FillSearchTexts(benchmark::State& state) {
    Journal& j = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(j.fillMs);
    state.counters["fill_ms"] = double(j.fillMs);
}
BENCHMARK(FillSearchTexts)->Iterations(1);

void FindAPostalCodeWithoutHyphen(benchmark::State& state) {
    Journal& j = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(j.journal.search(QStringLiteral("1234321"), {}, {}, 2000));
}
BENCHMARK(FindAPostalCodeWithoutHyphen)->Unit(benchmark::kMillisecond);

void FindTwoWords(benchmark::State& state) {
    Journal& j = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(j.journal.search(QStringLiteral("丸の内３ 顧客４３２１"), {}, {}, 2000));
}
BENCHMARK(FindTwoWords)->Unit(benchmark::kMillisecond);

void CountTwoWords(benchmark::State& state) {
    Journal& j = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(j.journal.count({QStringLiteral("千代田区 顧客4321"), {}, {}}));
}
BENCHMARK(CountTwoWords)->Unit(benchmark::kMillisecond);

void NewestOfAll(benchmark::State& state) {
    Journal& j = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(j.journal.search({}, {}, {}, 2000));
}
BENCHMARK(NewestOfAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
