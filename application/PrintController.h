#pragma once

#include "application/GroupPrint.h"
#include "application/PrintJournal.h"
#include "core/PrinterCorrections.h"
#include "print/LabelBuff.h"

#include <functional>
#include <memory>

namespace sorano {

class PrintSettings;
class PrintSurface;
class PrinterSurfaces;
class SlipRecord;
struct AddressBookGroup;
struct SlipWorkspace;

// The window's printing: the slip, the imported group and the paper search, on the printer
// chosen in the settings. A print that does not reach the printer is reported to the user in
// one message that says why.
class PrintController {
public:
    // Printing goes to `printers`; the installed printers when none is given.
    explicit PrintController(SlipWorkspace& workspace, PrinterSurfaces* printers = nullptr);
    ~PrintController();

    void setPrinterSurfaces(PrinterSurfaces& printers) { printers_ = &printers; }

    struct SlipPrint {
        bool printed = false;
        int fieldToMend = -1; // the box the user chose to mend before printing, or -1
    };
    // Checks the slip (unless switched off) and, when it is sound or the user prints all the
    // same, sets up the page, draws the slip's pages moved by the printer's correction and
    // ends the document.
    SlipPrint printSlip();
    // Prints journal row `row` again exactly as it printed (on the chosen printer, with its
    // correction), leaving the window's slip as it is. A slip that cannot be read is told.
    bool reprint(const JournalEntry& row);
    // The alignment sheet of the slip's kind, on the chosen printer with its correction.
    bool printAlignmentSheet();
    // One slip for every marked member of `group`; `progress` may stop the run.
    GroupPrintResult printGroup(const AddressBookGroup& group, const GroupProgress& progress);
    // Finds the slip's paper on the chosen printer and fills the paper boxes.
    void acquirePaperSize(bool interactive, const std::function<void(double)>& progress);
    // The text measurer, following the chosen print font.
    LabelBuff& labelBuff() { return labelBuff_; }
    // The corrections of the printers and the check setting, in the data folder.
    PrinterCorrections corrections() const;
    // The print journal in the data folder.
    PrintJournal& journal();

private:
    PrintSurface& surface();
    void reportFailure(const PrintSurface& surface, const QString& member = {}, int printed = 0);
    SlipPrint print(SlipRecord& record, PrintSettings& settings, bool check);
    // The journal's rows of one run on `surface`; a journal that cannot be written is told of
    // once, and printing goes on.
    JournalRun journalRun(const PrintSurface& surface);
    // A job delivered but kept waiting by the queue is not printed yet: the user is told why.
    void tellWaiting(const PrintSurface& surface);
    void tellWaiting(const QString& why);
    // Where an unfinished earlier run of the group stopped, asked of the user: the place to
    // start at, or 0 to print nothing.
    int askWhereToStart(const AddressBookGroup& group);

    SlipWorkspace& workspace_;
    std::unique_ptr<PrinterSurfaces> installed_;
    PrinterSurfaces* printers_ = nullptr;
    LabelBuff labelBuff_;
    std::unique_ptr<PrintJournal> journal_;
    bool journalFailureTold_ = false;
};

} // namespace sorano
