#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

class Launcher;
class SlipRecord;
struct SlipWorkspace;

// A group handed over by the address book: its folder of entry files, the entries in name
// order (FileG), the address book's own order (ListNarabi, import mode 2 only), and the mode
// that chooses the print order.
struct AddressBookGroup {
    int importMode = 1;
    QString folder;
    QStringList entries;   // FileG: the folder's files, sorted by name
    QStringList bookOrder; // ListNarabi
};

// The entry files of a group folder, sorted by name.
QStringList GroupEntries(const QString& groupFolder);

// Fills the recipient block from the entry file `name` of the group. Only a file that the
// group folder really holds is read: a name with a path separator, "." or "..", or a name the
// folder does not list loads nothing. False when nothing was loaded.
bool LoadGroupEntry(SlipRecord& record, const AddressBookGroup& group, const QString& name);

struct ImportOutcome {
    enum Kind { Entry, Group, WrongVersion } kind = Entry;
    AddressBookGroup group; // for a group
};

// Takes over what the address book left in the data folder when it started the program with
// "papp5": after the version check, one entry into the recipient and sender blocks, or a
// group for continuous printing. A wrong version is reported (offering the maker's page); the
// program must then end.
ImportOutcome ImportFromAddressBook(SlipWorkspace& workspace, Launcher& launcher);

} // namespace sorano
