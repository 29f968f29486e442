#pragma once

#include <QString>

#include <functional>

namespace sorano {

class Dialogs;
class LabelBuff;
class PrintSettings;
class PrintSurface;
class SlipRecord;
struct AddressBookGroup;

struct GroupPrintResult {
    int printed = 0;        // members printed
    bool cancelled = false; // stopped by the user; the document was ended all the same
    bool delivered = true;  // the document reached the printer
    QString failedMember;   // on a printer's queue: the member whose job was refused
};

// Hears how far a group print has come (members printed, members marked); false stops it.
using GroupProgress = std::function<bool(int printed, int marked)>;

// Hears of each member as it is sent (or refused): its place among the marked members of the
// run's order, counted from 1, with the slip as it was printed. Where the whole run is one
// document (a PDF file), each member is told as drawn, and the run's result says whether the
// document was delivered.
using GroupMemberSent = std::function<void(int place, const SlipRecord& slip, bool delivered)>;

// Where a run starts and who hears of its members.
struct GroupRunOptions {
    int startAt = 1; // the place among the marked members to start at
    GroupMemberSent memberSent;
};

// Prints one slip (with its copies) for every marked member ("■" in front of its name) of the
// group in one document: each member's address fills the recipient block in turn, the rest of
// the slip stays as it is. The order is the folder's name order in import mode 1, else the
// address book's own order. Members are always separated by a new page. An empty group is
// reported and prints nothing. On a printer's queue every member is a job of its own, and the
// run stops at the first job that the queue refuses.
GroupPrintResult PrintGroup(SlipRecord& record, PrintSettings& settings, PrintSurface& surface,
                            const LabelBuff& labelBuff, const QString& programFolder,
                            const AddressBookGroup& group, Dialogs& dialogs,
                            const GroupProgress& progress = {},
                            const GroupRunOptions& options = {});

// The number of marked members of the group.
int MarkedMembers(const AddressBookGroup& group);

} // namespace sorano
