// "journal.sqlite": a damaged or foreign file in the journal's place is searched, asked for its
// last group run and written to without a crash; what cannot be done is an error, not a stop.

#include "FuzzSupport.h"
#include "application/PrintJournal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::WriteDatabase(QStringLiteral("journal.sqlite"), data, size);
    {
        sorano::PrintJournal journal(path);
        (void)journal.search(QStringLiteral("山田"), {}, {}, 50);
        (void)journal.lastGroupRun(QStringLiteral("/group"), 3);
        sorano::JournalEntry entry;
        entry.source = QStringLiteral("batch");
        entry.runId = QStringLiteral("r");
        entry.status = QStringLiteral("sent");
        (void)journal.record(entry);
    }
    return 0;
}
