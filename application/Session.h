#pragma once

#include "core/Clock.h"
#include "core/Cp932Text.h"
#include "core/SlipFolders.h"
#include "core/SlipWorkspace.h"
#include "core/PrinterCatalog.h"

#include <QStringList>

namespace sorano {

// The steps of start-up and shutdown that the window and the companion link supply. Each does
// nothing by default, so the sequence runs the same without a window.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    // Starts receiving remote key messages from the companions.
    virtual void installRemoteKeys() {}
    // Draws the kind-dependent panels and lays out the Standard kind.
    virtual void prepareSlipPanels() {}
    // Places the panels and the slip picture and shows the version label.
    virtual void layOutWindow() {}
    virtual bool isWindowShown() const { return false; }
    // Finds the slip's paper in the current printer's paper list and fills the paper boxes,
    // reporting the outcome in message boxes when `interactive`.
    virtual void acquirePaperSize(bool interactive) { (void)interactive; }
    // Takes over the address book's hand-off. False when the program must end at once,
    // without showing its window and without writing the state file.
    virtual bool importFromAddressBook() { return true; }
    // Stops receiving remote key messages.
    virtual void removeRemoteKeys() {}
};

// Start-up and shutdown of the program, in their fixed order, over the slip, the settings
// and the folders.
class Session {
public:
    enum class Start { ShowWindow, Quit };

    Session(SlipWorkspace& workspace, SessionHost& host, const PrinterCatalog& printers,
            const Clock& clock, PlatformFolders platform);

    // Runs start-up: remote keys, panels, folders, window layout, printer list, the state
    // file (or a silent paper search on the first run), today's date unless the user switched
    // it off, and the address book's hand-off when `arguments` are exactly "papp5".
    Start start(const QStringList& arguments);

    // Runs shutdown: remote keys off, then the state file written. A state file that cannot be
    // written is reported in a message box; the result says whether it is whole on disk.
    WriteResult shutDown();

    // The printer list's choice handling: the chosen printer prints from now on, and while
    // the window is shown its paper is searched for.
    void onPrinterEntryChosen();

private:
    void fillPrinterList();
    void enterToday();

    SlipWorkspace& workspace_;
    SessionHost& host_;
    const PrinterCatalog& printers_;
    const Clock& clock_;
    PlatformFolders platform_;
};

} // namespace sorano
