// "kivana.sqlite": a damaged or foreign file in the delivery notes' place is opened, asked
// for rates and documents and written to without a crash.

#include "FuzzSupport.h"
#include "core/Clock.h"
#include "deliverynote/NoteStore.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_note_store";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // the SQL driver is a plugin of the application
    static const sorano::SystemClock clock;
    const QString path = fuzz::WriteInput(QStringLiteral("kivana.sqlite"), data, size);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    sorano::NoteStore store(clock);
    if (!store.open(path))
        return 0;
    (void)store.rateFor(QStringLiteral("りんご"));
    for (const sorano::NoteStore::Issued& issued : store.issued(20))
        (void)store.document(issued.number);
    sorano::DeliveryNote note;
    note.lines.append({QStringLiteral("箱"), QStringLiteral("1"), {}, 300, 10, 300});
    (void)store.issue(note);
    (void)store.setRate(QStringLiteral("箱"), 8);
    return 0;
}
