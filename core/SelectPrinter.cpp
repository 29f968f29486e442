/*
 * Makes the list's chosen entry the printer in use through setCurrentPrinter, so changed fires
 * only when the printer really changes.
 */
#include "core/SelectPrinter.h"

#include "core/PrintSettings.h"

namespace sorano {

void SelectPrinter(PrintSettings& settings) {
    const QString chosen = settings.printerEntryName();
    for (const QString& name : settings.printers()) {
        if (name == chosen) {
            settings.setCurrentPrinter(name);
            return;
        }
    }
}

} // namespace sorano
