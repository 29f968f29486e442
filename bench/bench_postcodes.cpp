// The postal-code search on the national table of the build: opening the table (part of the
// search window's start), a code, a code's start, address words (as written and in hiragana,
// each a walk over the whole table), and a whole address. The file's size is printed first.
//   build/bench/bench_postcodes [TABLE]

#include "postal/PostcodeQuery.h"
#include "postal/PostcodeTable.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {

// The table path defaults to postcodes.dat in the program folder fixed at build time; main
// replaces it with a last argument that does not begin with '-', before the benchmark library
// reads its own flags.
QString TablePath = QStringLiteral(SORANO_PROGRAM_FOLDER "/postcodes.dat");

// The table opens once, in a function-local static shared by every benchmark that calls this; a
// failed open prints the path and ends the process with status 1, so no search runs against a
// missing table.
const sorano::PostcodeTable& Table() {
    static const std::optional<sorano::PostcodeTable> table = sorano::PostcodeTable::open(TablePath);
    if (!table) {
        std::fprintf(stderr, "no table at %s\n", qPrintable(TablePath));
        std::exit(1);
    }
    return *table;
}

// Times only the open: the returned optional is thrown away on each iteration.
void OpenTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::PostcodeTable::open(TablePath));
}
BENCHMARK(OpenTable)->Unit(benchmark::kMillisecond);

// Each iteration opens a fresh table, so the time includes both the open and the first-search work
// that the shared table from Table() pays only once.
void OpenAndSearchOnce(benchmark::State& state) { // the search's index is made at the first search
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(*sorano::PostcodeTable::open(TablePath), QStringLiteral("丸の内")));
}
BENCHMARK(OpenAndSearchOnce)->Unit(benchmark::kMillisecond);

void LookUpCode(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("1000005")));
}
BENCHMARK(LookUpCode)->Unit(benchmark::kMicrosecond);

// A three-digit start, timed beside a full seven-digit code and the start "100", shows the cost of
// a code's start matching many entries.
void LookUpThreeDigits(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("060"), 1001));
}
BENCHMARK(LookUpThreeDigits)->Unit(benchmark::kMicrosecond);

void ListBuildingCodes(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("100")));
}
BENCHMARK(ListBuildingCodes)->Unit(benchmark::kMicrosecond);

void SearchWords(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("千代田 丸の内"), 1001));
}
BENCHMARK(SearchWords)->Unit(benchmark::kMillisecond);

void SearchHiragana(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("さっぽろ きた1じょう"), 1001));
}
BENCHMARK(SearchHiragana)->Unit(benchmark::kMillisecond);

// Calls the table's search directly with one word, without FindPostcodes, so the time is the walk
// over the table alone.
void SearchNothing(benchmark::State& state) { // every entry read, nothing found
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(table.search({QStringLiteral("存在しない町名")}));
}
BENCHMARK(SearchNothing)->Unit(benchmark::kMillisecond);

void MatchWholeAddress(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("東京都渋谷区道玄坂１丁目２－３ 道玄坂ビル"), 1001));
}
BENCHMARK(MatchWholeAddress)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The decrement inside argv[--argc] drops the path from argc, so benchmark::Initialize never
    // sees it as an unknown argument.
    if (argc > 1 && argv[argc - 1][0] != '-')
        TablePath = QString::fromLocal8Bit(argv[--argc]);
    // QFileInfo gives 0 for a file that does not exist, so a wrong path shows up here as 0 bytes
    // before Table() stops the run.
    std::printf("table %s: %lld bytes\n", qPrintable(TablePath), static_cast<long long>(QFileInfo(TablePath).size()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
