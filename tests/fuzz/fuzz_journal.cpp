// "journal.sqlite": a damaged or foreign file in the journal's place is searched, asked for its
// last group run and written to without a crash; what cannot be done is an error, not a stop.

#include "FuzzSupport.h"
#include "application/PrintJournal.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_journal";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // the SQL driver is a plugin of the application
    const QString path = fuzz::WriteInput(QStringLiteral("journal.sqlite"), data, size);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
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
