// "journal.sqlite": a damaged or foreign file in the journal's place is searched, counted,
// asked for its last group run, has its rows' slips and marks read back as a reprint reads
// them, and is written to, without a crash; what cannot be done is an error, not a stop.

#include "FuzzSupport.h"
#include "application/PrintJournal.h"
#include "application/PrintedSlip.h"
#include "core/HeadlessDialogs.h"
#include "core/SlipWorkspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteDatabase(QStringLiteral("journal.sqlite"), data, size);
    {
        sorano::PrintJournal journal(path);
        const QList<sorano::JournalEntry> rows =
            journal.search(QStringLiteral("山田 100-0005"), {}, {}, 50) + journal.search({}, {}, {}, 3);
        (void)journal.count({QStringLiteral("%_"), {}, {}});
        (void)journal.lastGroupRun(QStringLiteral("/group"), 3);
        for (const sorano::JournalEntry& row : rows) {
            sorano::SlipRecord record;
            sorano::PrintSettings settings;
            sorano::HeadlessDialogs dialogs;
            sorano::SlipWorkspace workspace{record, settings, dialogs, {}};
            QString error;
            (void)sorano::RestorePrintedSlip(journal, row, workspace, error);
        }
        sorano::JournalEntry entry;
        entry.source = QStringLiteral("batch");
        entry.runId = QStringLiteral("r");
        entry.status = QStringLiteral("sent");
        (void)journal.record(entry);
        (void)journal.settle(entry);
    }
    return 0;
}
