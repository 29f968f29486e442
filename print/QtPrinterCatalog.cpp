/*
 * Answers which printers are installed, and which is the default, by asking QPrinterInfo.
 */
#include "print/QtPrinterCatalog.h"

#include <QPrinterInfo>

namespace sorano {

QStringList QtPrinterCatalog::installedPrinters() const {
    return QPrinterInfo::availablePrinterNames();
}

QString QtPrinterCatalog::defaultPrinter() const {
    return QPrinterInfo::defaultPrinterName();
}

} // namespace sorano
