// "mem5.sys" from the address book: one entry or a group, whatever the file holds.

#include "FuzzSupport.h"
#include "companions/AddressBookImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Desk desk;
    QFile version(desk.workspace.folders.dataFolder + QStringLiteral("/mem23L.ini"));
    if (!version.open(QIODevice::WriteOnly))
        std::abort();
    version.close();
    fuzz::WriteInput(QStringLiteral("data/mem5.sys"), data, size);
    fuzz::WriteInput(QStringLiteral("data/pwMemNList.sys"), data, size);
    sorano::ImportFromAddressBook(desk.workspace, desk.launcher);
    return 0;
}
