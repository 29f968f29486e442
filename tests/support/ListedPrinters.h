#pragma once

#include "core/PrinterCatalog.h"

// A fixed printer list, for the logic that only reads the names.
class ListedPrinters : public sorano::PrinterCatalog {
public:
    QStringList names;
    QString defaultName;

    QStringList installedPrinters() const override { return names; }
    QString defaultPrinter() const override { return defaultName; }
};
