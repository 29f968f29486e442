// "addressbook.sqlite": a damaged or foreign file in the address book's place is opened,
// searched and written to without a crash; what cannot be done is an error, not a stop.

#include "FuzzSupport.h"
#include "addressbook/AddressBook.h"
#include "core/Clock.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int argc = 1;
    static char name[] = "fuzz_address_book";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv); // the SQL driver is a plugin of the application
    static const sorano::SystemClock clock;
    const QString path = fuzz::WriteInput(QStringLiteral("addressbook.sqlite"), data, size);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    sorano::AddressBook book(clock);
    if (!book.open(path))
        return 0;
    (void)book.contacts(QStringLiteral("山"));
    for (const sorano::ContactGroup& group : book.groups())
        (void)book.members(group.id);
    sorano::Contact contact;
    contact.name = QStringLiteral("山田");
    const qint64 id = book.addContact(contact);
    (void)book.removeContact(id);
    (void)book.undoRemove();
    (void)book.ownContact();
    return 0;
}
