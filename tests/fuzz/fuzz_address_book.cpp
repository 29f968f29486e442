// "addressbook.sqlite": a damaged or foreign file in the address book's place is opened,
// searched and written to without a crash; what cannot be done is an error, not a stop.

#include "FuzzSupport.h"
#include "addressbook/AddressBook.h"
#include "core/Clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const sorano::SystemClock clock;
    const QString path = fuzz::WriteDatabase(QStringLiteral("addressbook.sqlite"), data, size);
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
