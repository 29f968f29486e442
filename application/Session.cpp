/*
 * Runs the program's start-up and shutdown over the shared slip workspace, calling the host's
 * window steps between its own. start() works in a set order: the slip kind and the folders come
 * before the printer list, the printer list before the state file is read, and today's date is
 * written after the file, so the file cannot overwrite it. shutDown() writes the same state file
 * that start() reads.
 */
#include "application/Session.h"

#include "application/JournalShare.h"

#include "core/ProgramVersion.h"
#include "documents/SlipFile.h"
#include "core/SelectPrinter.h"

#include <QFileInfo>
#include <QTimer>

namespace sorano {

namespace {

// The one command-line text with an effect: the address book hands an entry or a group over.
const QString AddressBookArgument = QStringLiteral("papp5");

// Field numbers of the slip record that enterToday() writes the two-digit year, month and day
// into.
constexpr int ReceptionYear = 12;
constexpr int ReceptionMonth = 13;
constexpr int ReceptionDay = 14;

} // namespace

Session::Session(SlipWorkspace& workspace, SessionHost& host, const PrinterCatalog& printers,
                 const Clock& clock, PlatformFolders platform)
    : workspace_(workspace), host_(host), printers_(printers), clock_(clock),
      platform_(std::move(platform)) {
    // The settings object is the connection's context, so the connection ends when the settings
    // are destroyed; the lambda holds `this`, so the session must outlive the settings' signals.
    QObject::connect(&workspace_.settings, &PrintSettings::printerEntryChosen, &workspace_.settings,
                     [this] { onPrinterEntryChosen(); });
}

void Session::onPrinterEntryChosen() {
    SelectPrinter(workspace_.settings);
    // Without a shown window the paper search is skipped here; start() runs its own silent search
    // when there is no state file.
    if (host_.isWindowShown())
        host_.acquirePaperSize(true);
}

void Session::fillPrinterList() {
    PrintSettings& settings = workspace_.settings;
    settings.setPrinters(printers_.installedPrinters());
    // indexOf gives -1 when the default printer is not among the installed ones; then no entry is
    // chosen here.
    const int entry = settings.printers().indexOf(printers_.defaultPrinter());
    if (entry >= 0)
        settings.choosePrinterEntry(entry);
}

void Session::enterToday() {
    // Each part is two digits: 5 March 2024 gives "24", "03" and "05".
    const QDate today = clock_.today();
    workspace_.record.setField(ReceptionYear, today.toString(QStringLiteral("yy")));
    workspace_.record.setField(ReceptionMonth, today.toString(QStringLiteral("MM")));
    workspace_.record.setField(ReceptionDay, today.toString(QStringLiteral("dd")));
}

Session::Start Session::start(const QStringList& arguments) {
    host_.installRemoteKeys();
    host_.prepareSlipPanels();
    workspace_.record.selectKind(SlipKind::Standard);
    workspace_.folders = ResolveSlipFolders(platform_);
    host_.layOutWindow();
    fillPrinterList();
    // Journal rows that waited for the shop's server go once the window is up.
    QTimer::singleShot(0, [dataFolder = workspace_.folders.dataFolder] { ShareJournal(dataFolder); });

    // A saved state file restores the previous slip; only without one, as on a first run, is the
    // paper searched for, and then without message boxes.
    if (QFileInfo::exists(workspace_.folders.stateFile))
        LoadSlipFile(workspace_.folders.stateFile, workspace_);
    else
        host_.acquirePaperSize(false);

    // The reception date is filled in only when checkAutoDay() answers 0.
    if (workspace_.settings.checkAutoDay() == 0)
        enterToday();

    // The arguments are joined with single spaces, so a list holding anything beside the one text
    // never matches.
    if (arguments.join(u' ') == AddressBookArgument && !host_.importFromAddressBook())
        return Start::Quit;
    return Start::ShowWindow;
}

WriteResult Session::shutDown() {
    host_.removeRemoteKeys();
    const WriteResult saved =
        SaveSlipFile(workspace_.folders.stateFile, workspace_.record, workspace_.settings);
    // A failed write is reported to the user and still returned, so the caller sees it as well.
    if (!saved) {
        workspace_.dialogs.ask(
            Warning(WindowCaption,
                    QStringLiteral("前回の内容を保存するファイルに書き込めませんでした。\n%1\n%2")
                        .arg(workspace_.folders.stateFile, saved.error)));
    }
    return saved;
}

} // namespace sorano
