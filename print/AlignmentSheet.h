#pragma once

#include "core/SlipKind.h"

#include <QString>

namespace sorano {

class LabelBuff;
class PrintSettings;
class PrintSurface;

// Draws the alignment sheet onto the surface, on the paper it is set to: the paper's outline;
// a frame where every text of a slip of `kind` prints; millimetre scales along the top and
// left edges, counted from the form's origin; cross marks every 50 mm from that origin; and a
// heading naming the printer. The user lays the printed sheet on a preprinted form against the
// light and reads how far the frames are off. The document is left open for the caller.
void PrintAlignmentSheet(SlipKind kind, const PrintSettings& settings, PrintSurface& surface,
                         const LabelBuff& labelBuff, const QString& printerName);

} // namespace sorano
