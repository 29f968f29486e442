#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

// The printers installed on this machine, as the platform lists them.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // Device names of the installed printers, in the platform's order.
    virtual QStringList installedPrinters() const = 0;
    // The device name of the system's default printer, empty when there is none.
    virtual QString defaultPrinter() const = 0;
};

} // namespace sorano
