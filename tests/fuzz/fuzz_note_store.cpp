// "kivana.sqlite": a damaged or foreign file in the delivery notes' place is opened, asked
// for rates and documents and written to without a crash.

#include "FuzzSupport.h"
#include "core/Clock.h"
#include "deliverynote/NoteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const sorano::SystemClock clock;
    const QString path = fuzz::WriteDatabase(QStringLiteral("kivana.sqlite"), data, size);
    sorano::NoteStore store(clock);
    if (!store.open(path))
        return 0;
    (void)store.rateFor(QStringLiteral("りんご"));
    for (const sorano::NoteStore::Issued& issued : store.issued(20))
        (void)store.document(issued.number);
    sorano::NoteStore::Search search;
    search.customer = QStringLiteral("やまだ 100%");
    search.minTotal = 0;
    (void)store.count(search);
    (void)store.find(search, 5);
    sorano::DeliveryNote note;
    note.lines.append({QStringLiteral("箱"), QStringLiteral("1"), {}, QStringLiteral("300"), 10, 300});
    (void)store.issue(note);
    (void)store.setRate(QStringLiteral("箱"), 8);
    return 0;
}
