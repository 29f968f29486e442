#pragma once

#include "core/Cp932Text.h"

#include <QString>

namespace sorano {

// How far a printer puts the slip off the form, measured with the alignment sheet: added to
// the slip's own print offsets whenever that printer prints, in the same sense (x to the
// right, y down), in millimetres.
// A correction's value as the user reads it: "+2.0", "−1.5" (the minus sign), "0.0".
QString SignedMmText(double mm);

struct PrinterCorrection {
    double xMm = 0;
    double yMm = 0;

    static constexpr double Limit = 20; // either way

    bool operator==(const PrinterCorrection&) const = default;
};

// The program's own printer settings, kept apart from slip files so that opening a slip never
// changes them: "printers.ini" in the data folder, UTF-8, a section per printer name with the
// keys offset_x_mm and offset_y_mm, and whether slips are checked before printing.
class PrinterCorrections {
public:
    explicit PrinterCorrections(QString dataFolder = {}) : dataFolder_(std::move(dataFolder)) {}

    void setDataFolder(const QString& dataFolder) { dataFolder_ = dataFolder; }
    QString path() const;

    // The correction of `printer`; none for a printer never calibrated, or without a folder.
    PrinterCorrection of(const QString& printer) const;
    // Keeps the correction of `printer`, each part held to ±20 mm.
    WriteResult set(const QString& printer, PrinterCorrection correction);

    bool checkBeforePrinting() const;
    WriteResult setCheckBeforePrinting(bool check);

private:
    QString dataFolder_;
};

} // namespace sorano
