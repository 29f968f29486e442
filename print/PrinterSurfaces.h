#pragma once

#include "print/PrintSurface.h"

#include <QString>

#include <memory>

namespace sorano {

class PrinterSurface;

// Gives the print surface of the printer chosen now. The surface is kept from one print to the
// next, so the paper and font set on it stay in force.
class PrinterSurfaces {
public:
    virtual ~PrinterSurfaces() = default;
    virtual PrintSurface& forPrinter(const QString& printerName) = 0;
};

// The installed printers, through CUPS.
class InstalledPrinterSurfaces : public PrinterSurfaces {
public:
    InstalledPrinterSurfaces();
    ~InstalledPrinterSurfaces() override;
    PrintSurface& forPrinter(const QString& printerName) override;

private:
    std::unique_ptr<PrinterSurface> surface_;
};

} // namespace sorano
