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
    int failedPlace = 0;    // and its place among the marked members, counted from 1
    int marked = 0;         // the group's marked members
};

// Hears how far a group print has come (members printed, members marked); false stops it.
using GroupProgress = std::function<bool(int printed, int marked)>;

// Hears of each member of a run: `GroupMemberSending` just before its job goes to the spooler
// (as it is drawn, where the whole run is one document), with its place among the marked
// members of the run's order, counted from 1, and the slip as it is printed;
// `GroupMemberSent` once the spooler has accepted or refused that job. Where the whole run is
// one document (a PDF file), no member hears that: the run's result says whether the
// document was delivered.
using GroupMemberSending = std::function<void(int place, const SlipRecord& slip)>;
using GroupMemberSent = std::function<void(int place, bool delivered)>;

// Where a run starts and who hears of its members.
struct GroupRunOptions {
    int startAt = 1; // the place among the marked members to start at
    GroupMemberSending memberSending;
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
