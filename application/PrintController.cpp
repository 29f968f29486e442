#include "application/PrintController.h"

#include "postal/PostcodeAddressCheck.h"

#include "core/ProgramVersion.h"
#include "core/SlipWorkspace.h"
#include "application/PrintJournal.h"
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
    if (!printers_) {
        installed_ = std::make_unique<InstalledPrinterSurfaces>();
        printers_ = installed_.get();
    }
}

PrintController::~PrintController() = default;

PrintSurface& PrintController::surface() {
    PrintSurface& surface = printers_->forPrinter(workspace_.settings.currentPrinter());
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
    if (!journal_ || journal_->path() != path)
        journal_ = std::make_unique<PrintJournal>(path);
    return *journal_;
}

void PrintController::keep(JournalEntry entry) {
    PrintJournal& kept = journal();
    if (kept.record(entry) || journalFailureTold_)
        return;
    journalFailureTold_ = true;
    workspace_.dialogs.ask(Warning(
        WindowCaption, QStringLiteral("印刷履歴に記録できませんでした。印刷はそのまま続けます。\n%1\n%2")
                           .arg(kept.path(), kept.error())));
}

void PrintController::tellWaiting(const PrintSurface& surface) {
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
    if (!run || run->finished || run->lastSent <= 0 || run->lastSent >= marked)
        return 1;
    const int next = run->lastSent + 1;
    const Message question{
        MessageIcon::Question, MessageButtons::YesNoCancel, MessageAnswer::Yes, WindowCaption,
        QStringLiteral("前回は %1 件目で止まりました。%1 件目から続けますか？\n"
                       "［はい］%1 件目から　［いいえ］最初から　［キャンセル］何件目からか選ぶ")
            .arg(next)};
    switch (workspace_.dialogs.ask(question)) {
    case MessageAnswer::Yes:
        return next;
    case MessageAnswer::No:
        return 1;
    default:
        break;
    }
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
    PrintSurface& printer = surface();
    SetUpPrinter(workspace_.settings, printer);
    const PrinterCorrections stored = corrections();
    if (stored.checkBeforePrinting()) {
        const QList<SlipProblem> problems =
            CheckSlip(workspace_.record) +
            CheckPostcodes(workspace_.record, workspace_.folders.programFolder) +
            CheckPrintedTexts(workspace_.record, workspace_.settings, labelBuff_,
                              workspace_.folders.programFolder);
        int chosen = -1;
        if (!problems.isEmpty() && !workspace_.dialogs.printDespite(problems, chosen))
            return {false, chosen >= 0 && chosen < problems.size() ? problems[chosen].field : -1};
    }
    CorrectedSurface corrected(printer, stored.of(workspace_.settings.currentPrinter()));
    PrintSlip(workspace_.record, workspace_.settings, corrected, labelBuff_,
              workspace_.folders.programFolder);
    const bool delivered = corrected.endDocument();
    JournalEntry entry = JournalEntryFor(workspace_.record, workspace_.settings,
                                         QStringLiteral("window"),
                                         workspace_.settings.currentPrinter());
    entry.runId = PrintJournal::NewRunId();
    entry.jobId = corrected.lastJobId();
    entry.status = DeliveryStatus(delivered, corrected);
    if (!delivered)
        reportFailure(printer);
    keep(entry);
    tellWaiting(corrected);
    return {delivered, -1};
}

bool PrintController::printAlignmentSheet() {
    PrintSurface& printer = surface();
    SetUpPrinter(workspace_.settings, printer);
    CorrectedSurface corrected(printer, corrections().of(workspace_.settings.currentPrinter()));
    PrintAlignmentSheet(workspace_.record.currentKind(), workspace_.settings, corrected, labelBuff_,
                        workspace_.settings.currentPrinter());
    if (corrected.endDocument())
        return true;
    reportFailure(printer);
    return false;
}

GroupPrintResult PrintController::printGroup(const AddressBookGroup& group,
                                             const GroupProgress& progress) {
    const int startAt = askWhereToStart(group);
    if (startAt == 0)
        return {0, true, true, {}};
    PrintSurface& printer = surface();
    CorrectedSurface corrected(printer, corrections().of(workspace_.settings.currentPrinter()));
    const QString runId = PrintJournal::NewRunId();
    QList<JournalEntry> drawn; // members of one document, kept once it has ended
    QString waiting;           // why the queue keeps the run's jobs waiting, if it does
    GroupRunOptions options;
    options.startAt = startAt;
    options.memberSent = [&](int place, const SlipRecord& slip, bool delivered) {
        JournalEntry entry = JournalEntryFor(slip, workspace_.settings, QStringLiteral("group"),
                                             workspace_.settings.currentPrinter());
        entry.runId = runId;
        entry.memberIndex = place;
        entry.groupFolder = group.folder;
        entry.jobId = corrected.lastJobId();
        entry.status = DeliveryStatus(delivered, corrected);
        if (!corrected.lastJobWaiting().isEmpty())
            waiting = corrected.lastJobWaiting();
        if (corrected.spoolsJobs())
            keep(entry);
        else
            drawn << entry;
    };
    const GroupPrintResult result =
        PrintGroup(workspace_.record, workspace_.settings, corrected, labelBuff_,
                   workspace_.folders.programFolder, group, workspace_.dialogs, progress, options);
    for (JournalEntry& entry : drawn) {
        entry.status = result.delivered ? QStringLiteral("sent") : QStringLiteral("failed");
        keep(entry);
    }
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
