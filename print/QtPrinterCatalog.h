#pragma once

#include "core/PrinterCatalog.h"

namespace sorano {

// The printers that the print system (CUPS) has installed.
class QtPrinterCatalog : public PrinterCatalog {
public:
    QStringList installedPrinters() const override;
    QString defaultPrinter() const override;
};

} // namespace sorano
