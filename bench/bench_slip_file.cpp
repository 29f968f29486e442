// Saving and loading one slip file: the library's open and save, and the state file at every
// start and close.

#include "core/HeadlessDialogs.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace sorano;

namespace {

void FillSlip(SlipRecord& record) {
    record.selectKind(SlipKind::Gift);
    for (int n = 0; n < SlipRecord::FieldCount; ++n)
        record.setField(n, QStringLiteral("東京都千代田区丸の内１－２－３ %1").arg(n));
    record.select(OptionArray::Option2, 1);
    record.select(OptionArray::Option5, 4);
}

// A filled slip in a temporary folder.
struct Desk {
    QTemporaryDir dir;
    SlipRecord record;
    PrintSettings settings;
    HeadlessDialogs dialogs;
    SlipWorkspace workspace{record, settings, dialogs, {}};
    QString path = dir.path() + "/slip.txt";

    Desk() {
        workspace.folders.programFolder = dir.path();
        workspace.folders.stateFile = dir.path() + "/sorano.ini";
        FillSlip(record);
    }
};

// Wall time includes flushing the file to the disk, which a save waits for.
void SaveAndLoadSlip(benchmark::State& state) {
    Desk desk;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bool(SaveSlipFile(desk.path, desk.record, desk.settings)));
        benchmark::DoNotOptimize(LoadSlipFile(desk.path, desk.workspace));
    }
}
BENCHMARK(SaveAndLoadSlip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SaveSlip(benchmark::State& state) {
    Desk desk;
    for (auto _ : state)
        benchmark::DoNotOptimize(bool(SaveSlipFile(desk.path, desk.record, desk.settings)));
}
BENCHMARK(SaveSlip)->Unit(benchmark::kMicrosecond)->UseRealTime();

void LoadSlip(benchmark::State& state) {
    Desk desk;
    SaveSlipFile(desk.path, desk.record, desk.settings);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadSlipFile(desk.path, desk.workspace));
}
BENCHMARK(LoadSlip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
