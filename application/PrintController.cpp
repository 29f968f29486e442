#include "application/PrintController.h"

#include "core/ProgramVersion.h"
#include "core/SlipWorkspace.h"
#include "print/PageSetup.h"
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

bool PrintController::printSlip() {
    PrintSurface& printer = surface();
    SetUpPrinter(workspace_.settings, printer);
    PrintSlip(workspace_.record, workspace_.settings, printer, labelBuff_,
              workspace_.folders.programFolder);
    if (printer.endDocument())
        return true;
    reportFailure(printer);
    return false;
}

GroupPrintResult PrintController::printGroup(const AddressBookGroup& group,
                                             const GroupProgress& progress) {
    PrintSurface& printer = surface();
    const GroupPrintResult result =
        PrintGroup(workspace_.record, workspace_.settings, printer, labelBuff_,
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
