/*
 * Drives the window's printing. Each print takes the surface of the printer named in the settings
 * from PrinterSurfaces and wraps it in a CorrectedSurface that carries that printer's stored
 * offset. A JournalRun then records the print's jobs in the data folder's journal. A slip print
 * can check the slip first. A group print first asks where to resume, using the journal's record
 * of that group's last run, and then passes the members to PrintGroup, with callbacks that write
 * each member's journal row. Failed prints, and jobs that a queue holds back, are told to the user
 * through the workspace's dialogs.
 */
#include "application/PrintController.h"

#include "postal/PostcodeAddressCheck.h"

#include "core/ProgramVersion.h"
#include "core/SlipWorkspace.h"
#include "application/PrintJournal.h"
#include "application/PrintedSlip.h"
#include "companions/AddressBookImport.h"
#include "core/SlipChecks.h"
#include "print/AlignmentSheet.h"
#include "print/CorrectedSurface.h"
#include "print/PageSetup.h"
#include "print/PrintedTextChecks.h"
#include "print/PrintFailureText.h"
#include "print/PrintFonts.h"
#include "print/PrintSlip.h"
#include "print/PrinterSurfaces.h"

namespace sorano {

PrintController::PrintController(SlipWorkspace& workspace, PrinterSurfaces* printers)
    : workspace_(workspace), printers_(printers), labelBuff_(PrintFontName(0)) {
    // Without surfaces passed in, the controller owns the installed printers; installed_ keeps
    // them alive for as long as printers_ points at them.
    if (!printers_) {
        installed_ = std::make_unique<InstalledPrinterSurfaces>();
        printers_ = installed_.get();
    }
}

PrintController::~PrintController() = default;

PrintSurface& PrintController::surface() {
    PrintSurface& surface = printers_->forPrinter(workspace_.settings.currentPrinter());
    // The measurer takes the chosen printer's resolution before anything is measured, so the
    // checks and the layout measure texts as that printer will draw them.
    labelBuff_.setResolution(surface.resolutionDpi());
    return surface;
}

void PrintController::reportFailure(const PrintSurface& surface, const QString& member,
                                    int printed) {
    workspace_.dialogs.ask(Warning(
        WindowCaption, PrintFailureText(workspace_.settings.currentPrinter(),
                                        surface.lastFailure(), member, printed)));
}

PrintJournal& PrintController::journal() {
    const QString path = workspace_.folders.dataFolder.isEmpty()
                             ? QString()
                             : workspace_.folders.dataFolder + QStringLiteral("/journal.sqlite");
    // The journal is opened again whenever the data folder changes. An empty data folder gives an
    // empty path, which PrintJournal::open refuses with an error.
    if (!journal_ || journal_->path() != path)
        journal_ = std::make_unique<PrintJournal>(path);
    return *journal_;
}

void PrintController::tellWaiting(const PrintSurface& surface) {
    // An empty waiting reason means the job was not held, and nothing is said.
    if (!surface.lastJobWaiting().isEmpty())
        tellWaiting(surface.lastJobWaiting());
}

void PrintController::tellWaiting(const QString& why) {
    workspace_.dialogs.ask(
        {MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, WindowCaption,
         QStringLiteral("プリンタ %1 に送りましたが、まだ印刷されていません。\n%2")
             .arg(workspace_.settings.currentPrinter(), why)});
}

int PrintController::askWhereToStart(const AddressBookGroup& group) {
    const int marked = MarkedMembers(group);
    const auto run = journal().lastGroupRun(group.folder, marked);
    // Resuming is offered only when the group's latest run stopped part way. With no run, a
    // finished run, nothing sent, or every marked member sent, the run starts at 1 without asking.
    // With 10 marked and 4 sent, place 5 is offered.
    if (!run || run->finished || run->lastSent <= 0 || run->lastSent >= marked)
        return 1;
    const int next = run->lastSent + 1;
    // A job that went without an answer is printed again rather than lost: a slip too many
    // is thrown away, a slip too few is a parcel that does not go.
    const QString unsure =
        run->unsure > 0
            ? QStringLiteral("%1 件目は送る途中で止まったため、印刷されたかどうか分かりません。"
                             "用紙を確かめてください。\n")
                  .arg(run->unsure)
            : QString();
    const Message question{
        MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes, WindowCaption,
        QStringLiteral("前回は %1 件目で止まりました。%1 件目から続けますか？\n%2"
                       "［はい］%1 件目から　［いいえ］最初から　［キャンセル］何件目からか選ぶ")
            .arg(next)
            .arg(unsure)};
    switch (workspace_.dialogs.ask(question)) {
    case MessageAnswer::Yes:
        return next;
    case MessageAnswer::No:
        return 1;
    default:
        break;
    }
    // Cancel leads to a prompt filled in with the suggested place. Cancelling that prompt gives 0.
    // So does text that is not a number (toInt gives 0) or a number outside 1 to marked, and
    // printGroup then prints nothing.
    const std::optional<QString> chosen = workspace_.dialogs.input(
        QStringLiteral("何件目から印刷しますか？（1～%1）").arg(marked), WindowCaption,
        QString::number(next));
    if (!chosen)
        return 0;
    const int place = chosen->trimmed().toInt();
    return place >= 1 && place <= marked ? place : 0;
}

PrinterCorrections PrintController::corrections() const {
    return PrinterCorrections(workspace_.folders.dataFolder);
}

PrintController::SlipPrint PrintController::printSlip() {
    return print(workspace_.record, workspace_.settings, true);
}

PrintController::SlipPrint PrintController::print(SlipRecord& record,
                                                  PrintSettings& settings, bool check) {
    PrintSurface& printer = surface();
    SetUpPrinter(settings, printer);
    const PrinterCorrections stored = corrections();
    // check is false for reprints, so a slip that was already printed is not questioned again. If
    // the user declines, the field of the problem they picked is returned so the window can take
    // them to it, or -1 when none was picked.
    if (check && stored.checkBeforePrinting()) {
        const QList<SlipProblem> problems =
            CheckSlip(record) + CheckPostcodes(record, workspace_.folders.programFolder) +
            CheckPrintedTexts(record, settings, labelBuff_, workspace_.folders.programFolder);
        int chosen = -1;
        if (!problems.isEmpty() && !workspace_.dialogs.printDespite(problems, chosen))
            return {false, chosen >= 0 && chosen < problems.size() ? problems[chosen].field : -1};
    }
    // The journal run watches the same surface the slip is drawn on, so the job id and waiting
    // state that it reads later belong to this job.
    CorrectedSurface corrected(printer, stored.of(workspace_.settings.currentPrinter()));
    JournalRun run = journalRun(corrected);
    PrintSlip(record, settings, corrected, labelBuff_, workspace_.folders.programFolder);
    // The row is written after drawing but before endDocument hands the job on. A send that breaks
    // off then stays in the journal as "sending", not as missing. Key 0 names the run's single
    // job.
    run.sending(0, JournalEntryFor(record, settings, QStringLiteral("window"),
                                   workspace_.settings.currentPrinter()));
    const bool delivered = corrected.endDocument();
    run.sent(0, delivered);
    if (!delivered)
        reportFailure(printer);
    tellWaiting(corrected);
    return {delivered, -1};
}

bool PrintController::reprint(const JournalEntry& row) {
    SlipRecord record;
    PrintSettings settings;
    // The restored slip and its settings live in this temporary workspace, which shares only the
    // dialogs and folders. The window's own record and settings are not touched.
    SlipWorkspace printed{record, settings, workspace_.dialogs, workspace_.folders};
    QString error;
    if (!RestorePrintedSlip(journal(), row, printed, error)) {
        workspace_.dialogs.ask(Warning(
            WindowCaption, QStringLiteral("印刷した送り状を読み込めませんでした。\n%1").arg(error)));
        return false;
    }
    // The slip's own font measures its texts; the window's font comes back afterwards.
    ApplyFontChoice(settings.fontIndex(), labelBuff_);
    const bool printedAgain = print(record, settings, false).printed;
    // The result is kept aside so that the window's font comes back whether or not the reprint
    // reached the printer.
    ApplyFontChoice(workspace_.settings.fontIndex(), labelBuff_);
    return printedAgain;
}

JournalRun PrintController::journalRun(const PrintSurface& surface) {
    // journalFailureTold_ belongs to the controller, so a journal that cannot be written is told
    // once for the controller's whole life and not once per run.
    return JournalRun(&journal(), surface, [this](const PrintJournal& kept) {
        if (journalFailureTold_)
            return;
        journalFailureTold_ = true;
        workspace_.dialogs.ask(Warning(
            WindowCaption,
            QStringLiteral("印刷履歴に記録できませんでした。印刷はそのまま続けます。\n%1")
                .arg(kept.error())));
    });
}

bool PrintController::printAlignmentSheet() {
    PrintSurface& printer = surface();
    SetUpPrinter(workspace_.settings, printer);
    // Without the correction: what the user measures on it is the whole offset.
    PrintAlignmentSheet(workspace_.record.currentKind(), workspace_.settings, printer, labelBuff_,
                        workspace_.settings.currentPrinter(),
                        corrections().of(workspace_.settings.currentPrinter()));
    if (printer.endDocument())
        return true;
    reportFailure(printer);
    return false;
}

GroupPrintResult PrintController::printGroup(const AddressBookGroup& group,
                                             const GroupProgress& progress) {
    const int startAt = askWhereToStart(group);
    // A place of 0 means the user cancelled. The result says cancelled with nothing printed, and
    // delivered stays true so that no failure is reported.
    if (startAt == 0)
        return {0, true, true, {}};
    PrintSurface& printer = surface();
    CorrectedSurface corrected(printer, corrections().of(workspace_.settings.currentPrinter()));
    JournalRun run = journalRun(corrected);
    QString waiting; // why the queue keeps the run's jobs waiting, if it does
    GroupRunOptions options;
    options.startAt = startAt;
    options.memberSending = [&](int place, const SlipRecord& slip) {
        JournalEntry entry = JournalEntryFor(slip, workspace_.settings, QStringLiteral("group"),
                                             workspace_.settings.currentPrinter());
        entry.memberIndex = place;
        entry.groupFolder = group.folder;
        run.sending(place, entry);
    };
    // Only the last non-empty waiting reason is kept. It is told once after the run, not once for
    // each held job.
    options.memberSent = [&](int place, bool delivered) {
        run.sent(place, delivered);
        if (!corrected.lastJobWaiting().isEmpty())
            waiting = corrected.lastJobWaiting();
    };
    const GroupPrintResult result =
        PrintGroup(workspace_.record, workspace_.settings, corrected, labelBuff_,
                   workspace_.folders.programFolder, group, workspace_.dialogs, progress, options);
    // allSent settles every member still waiting with the run's overall result. This covers a run
    // printed as one document, where no member is told it was sent. It then passes the rows on to
    // the shared journal.
    run.allSent(result.delivered);
    // A failure names the member the queue refused and how many had printed. A waiting reason is
    // told only after a delivered run.
    if (!result.delivered)
        reportFailure(printer, result.failedMember, result.printed);
    else if (!waiting.isEmpty())
        tellWaiting(waiting);
    return result;
}

void PrintController::acquirePaperSize(bool interactive,
                                       const std::function<void(double)>& progress) {
    AcquirePaperSize(workspace_.settings, surface(), workspace_.dialogs, interactive, progress);
}

} // namespace sorano
