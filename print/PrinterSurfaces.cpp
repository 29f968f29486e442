/*
 * Keeps a single printer surface for the run: the first request creates it, and later ones only
 * switch its printer.
 */
#include "print/PrinterSurfaces.h"

#include "print/PrinterSurface.h"

namespace sorano {

InstalledPrinterSurfaces::InstalledPrinterSurfaces() = default;
InstalledPrinterSurfaces::~InstalledPrinterSurfaces() = default;

// Paper and font set on the surface carry over to the next print.
PrintSurface& InstalledPrinterSurfaces::forPrinter(const QString& printerName) {
    if (!surface_)
        surface_ = PrinterSurface::ForPrinter(printerName);
    else
        surface_->usePrinter(printerName);
    return *surface_;
}

} // namespace sorano
