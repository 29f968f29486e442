// A group entry file: the recipient's address record, whatever the file holds; and names
// that try to leave the group folder load nothing.

#include "FuzzSupport.h"
#include "companions/AddressBookImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Desk desk;
    const QString folder = fuzz::Folder() + QStringLiteral("/Gro1");
    QDir().mkpath(folder);
    fuzz::WriteInput(QStringLiteral("Gro1/■entry"), data, size);
    sorano::AddressBookGroup group{1, folder, sorano::GroupEntries(folder), {}};
    if (!sorano::LoadGroupEntry(desk.record, group, QStringLiteral("■entry")))
        std::abort();
    // The input as a name: it loads only when the folder lists it.
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    if (sorano::LoadGroupEntry(desk.record, group, name) && !group.entries.contains(name))
        std::abort();
    return 0;
}
