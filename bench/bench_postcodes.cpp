// The postal-code search on the national table of the build: opening the table (part of the
// search window's start), a code, a code's start, and address words.
//   build/bench/bench_postcodes [TABLE]

#include "postal/PostcodeQuery.h"
#include "postal/PostcodeTable.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdio>

namespace {

QString TablePath = QStringLiteral(SORANO_PROGRAM_FOLDER "/postcodes.dat");

const sorano::PostcodeTable& Table() {
    static const std::optional<sorano::PostcodeTable> table = sorano::PostcodeTable::open(TablePath);
    if (!table) {
        std::fprintf(stderr, "no table at %s\n", qPrintable(TablePath));
        std::exit(1);
    }
    return *table;
}

void OpenTable(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::PostcodeTable::open(TablePath));
}
BENCHMARK(OpenTable)->Unit(benchmark::kMillisecond);

void LookUpCode(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("1000005")));
}
BENCHMARK(LookUpCode)->Unit(benchmark::kMicrosecond);

void LookUpThreeDigits(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("060"), 1001));
}
BENCHMARK(LookUpThreeDigits)->Unit(benchmark::kMicrosecond);

void SearchWords(benchmark::State& state) {
    const sorano::PostcodeTable& table = Table();
    for (auto _ : state)
        benchmark::DoNotOptimize(sorano::FindPostcodes(table, QStringLiteral("千代田 丸の内"), 1001));
}
BENCHMARK(SearchWords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && argv[argc - 1][0] != '-')
        TablePath = QString::fromLocal8Bit(argv[--argc]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
