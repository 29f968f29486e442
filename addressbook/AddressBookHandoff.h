#pragma once

#include "addressbook/Contact.h"
#include "core/Cp932Text.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sorano {

class AddressBook;
struct SlipFolders;

// What the address book leaves for Sorano before starting it with "papp5".

// Makes sure that Sorano takes the address book as installed: the version file
// ("mem23L.ini") in the data folder and the base folder's "Mem_Data".
WriteResult PrepareForSlips(const SlipFolders& folders);

// "mem5.sys" for one contact: the contact as recipient, the own address as sender.
QStringList SingleContactLines(const Contact& recipient, const std::optional<Contact>& own);
WriteResult WriteSingleContactHandoff(const SlipFolders& folders, const Contact& recipient,
                                      const std::optional<Contact>& own);

// The entry names of a group's folder, in the group's order: each member's name made safe
// for a file name and for the exchange files, unique within the group, with "■" before the
// marked ones.
QStringList GroupEntryNames(const QList<GroupMember>& members);

// The folder of a group: the base folder + "Mem_Data/Gro" + its number.
QString GroupFolderOf(const SlipFolders& folders, const ContactGroup& group);

// Writes a group for continuous printing: its folder from the book as it is now (one entry
// file per member, files of members no longer in it removed), "pwMemNList.sys" in the group's
// order and "mem5.sys" in mode 2. `error` holds the reason when it fails.
struct GroupHandoff {
    bool ok = false;
    QString error;
    QString folder;
    int entries = 0;
};
GroupHandoff WriteGroupHandoff(const SlipFolders& folders, const ContactGroup& group,
                               const QList<GroupMember>& members);

// What a text becomes in a code page 932 file: a character it cannot hold becomes "〓".
QString Cp932Substituted(const QString& text);

} // namespace sorano
