// "printers.ini": whatever the file holds, a printer's correction stays within ±20 mm and the
// check setting reads as yes or no.

#include "FuzzSupport.h"
#include "core/PrinterCorrections.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("printers.ini"), data, size);
    const sorano::PrinterCorrections corrections(fuzz::Folder());
    for (const char* printer : {"Sorano_PDF", "General", "Q"}) {
        const sorano::PrinterCorrection c = corrections.of(QString::fromLatin1(printer));
        if (!std::isfinite(c.xMm) || !std::isfinite(c.yMm) || std::abs(c.xMm) > 20 ||
            std::abs(c.yMm) > 20)
            std::abort();
    }
    (void)corrections.checkBeforePrinting();
    return 0;
}
