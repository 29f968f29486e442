#include "application/PrintController.h"

#include "core/ProgramVersion.h"
#include "core/SlipWorkspace.h"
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

PrinterCorrections PrintController::corrections() const {
    return PrinterCorrections(workspace_.folders.dataFolder);
}

PrintController::SlipPrint PrintController::printSlip() {
    PrintSurface& printer = surface();
    SetUpPrinter(workspace_.settings, printer);
    const PrinterCorrections stored = corrections();
    if (stored.checkBeforePrinting()) {
        const QList<SlipProblem> problems =
            CheckSlip(workspace_.record) + CheckPrintedTexts(workspace_.record, workspace_.settings,
                                                             labelBuff_,
                                                             workspace_.folders.programFolder);
        int chosen = -1;
        if (!problems.isEmpty() && !workspace_.dialogs.printDespite(problems, chosen))
            return {false, chosen >= 0 && chosen < problems.size() ? problems[chosen].field : -1};
    }
    CorrectedSurface corrected(printer, stored.of(workspace_.settings.currentPrinter()));
    PrintSlip(workspace_.record, workspace_.settings, corrected, labelBuff_,
              workspace_.folders.programFolder);
    if (corrected.endDocument())
        return {true, -1};
    reportFailure(printer);
    return {false, -1};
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
    PrintSurface& printer = surface();
    CorrectedSurface corrected(printer, corrections().of(workspace_.settings.currentPrinter()));
    const GroupPrintResult result =
        PrintGroup(workspace_.record, workspace_.settings, corrected, labelBuff_,
                   workspace_.folders.programFolder, group, workspace_.dialogs, progress);
    if (!result.delivered)
        reportFailure(printer, result.failedMember, result.printed);
    return result;
}

void PrintController::acquirePaperSize(bool interactive,
                                       const std::function<void(double)>& progress) {
    AcquirePaperSize(workspace_.settings, surface(), workspace_.dialogs, interactive, progress);
}

} // namespace sorano
