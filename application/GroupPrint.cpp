/*
 * Prints one slip for each marked member of an address-book group; a member is marked when its
 * name begins with ■. PrintGroup walks the chosen order and counts marked places so that startAt
 * can skip the earlier ones. It loads each member into the record and prints it on the shared
 * surface. A spooling surface ends one job per member and stops at the first job that is refused;
 * any other surface puts all members in one document with page breaks. Callbacks let the caller
 * show progress, cancel, and journal each member.
 */
#include "application/GroupPrint.h"

#include "companions/AddressBookImport.h"
#include "core/Dialogs.h"
#include "core/ProgramVersion.h"
#include "print/PageSetup.h"
#include "print/PrintSlip.h"
#include "print/PrintSurface.h"

namespace sorano {

namespace {

// The mark is stripped from a member's name when that name is reported as the one that failed.
const QChar Mark(u'■');

} // namespace

GroupPrintResult PrintGroup(SlipRecord& record, PrintSettings& settings, PrintSurface& surface,
                            const LabelBuff& labelBuff, const QString& programFolder,
                            const AddressBookGroup& group, Dialogs& dialogs,
                            const GroupProgress& progress, const GroupRunOptions& options) {
    GroupPrintResult result;
    if (group.entries.isEmpty()) {
        dialogs.ask({MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, WindowCaption,
                     QStringLiteral("このグループには登録がありません")});
        return result;
    }
    SetUpPrinter(settings, surface);
    const int marked = MarkedMembers(group);
    result.marked = marked;
    // Mode 1 walks the entries as they stand; any other mode walks bookOrder. There, value(j) past
    // the list's end gives an empty name, which counts as unmarked.
    const QStringList& order = group.importMode == 1 ? group.entries : group.bookOrder;
    int place = 0;
    for (qsizetype j = 0; j < group.entries.size(); ++j) {
        const QString name = order.value(j);
        if (!name.startsWith(Mark))
            continue;
        ++place;
        // With startAt 3, the first two marked members are skipped but still counted, so places
        // match those of a full run.
        if (place < options.startAt)
            continue;
        // Progress sees the printed count and the marked total; returning false cancels the run
        // before this member.
        if (progress && !progress(result.printed, marked)) {
            result.cancelled = true;
            break;
        }
        // A name that the folder does not hold loads nothing; it is not printed with another
        // member's address.
        if (!LoadGroupEntry(record, group, name))
            continue;
        // On a spooling surface each member is its own job, so a page break is used only between
        // members of one document.
        if (result.printed > 0 && !surface.spoolsJobs())
            surface.newPage();
        PrintSlip(record, settings, surface, labelBuff, programFolder);
        if (options.memberSending)
            options.memberSending(place, record);
        if (surface.spoolsJobs()) {
            const bool delivered = surface.endDocument();
            if (options.memberSent)
                options.memberSent(place, delivered);
            if (!delivered) {
                result.delivered = false;
                result.failedMember = name.mid(1);
                result.failedPlace = place;
                return result;
            }
        }
        ++result.printed;
    }
    // On a surface that does not spool, this call alone decides whether all the printed members
    // were delivered.
    result.delivered = surface.endDocument();
    return result;
}

// Counts over entries rather than bookOrder, so the total is the same in either mode.
int MarkedMembers(const AddressBookGroup& group) {
    int marked = 0;
    for (const QString& name : group.entries)
        marked += name.startsWith(Mark) ? 1 : 0;
    return marked;
}

} // namespace sorano
