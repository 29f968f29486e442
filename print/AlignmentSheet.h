#pragma once

#include "core/PrinterCorrections.h"

#include "core/SlipKind.h"

#include <QString>

namespace sorano {

class LabelBuff;
class PrintSettings;
class PrintSurface;

// Draws the alignment sheet onto the surface, on the paper it is set to: the paper's outline;
// a frame where every text of a slip of `kind` prints; millimetre scales along the top and
// left edges, counted from the form's origin; cross marks every 50 mm from that origin; and a
// heading naming the printer, where the origin lies on the paper, and the printer's
// correction that the sheet does not include. The sheet is always drawn without the
// correction (give it the bare surface): what the user then measures against a preprinted
// form is the whole offset, which goes into the settings as it is. The document is left open
// for the caller.
void PrintAlignmentSheet(SlipKind kind, const PrintSettings& settings, PrintSurface& surface,
                         const LabelBuff& labelBuff, const QString& printerName,
                         const PrinterCorrection& correction = {});

// The heading's words on the correction: "補正 +2.0 / −1.5 mm は含みません", or "補正なし".
QString SheetCorrectionWords(const PrinterCorrection& correction);

} // namespace sorano
