#pragma once

#include <functional>

namespace sorano {

// The longest side of a paper given by its size, in millimetres: larger values in a slip file
// are taken as this.
inline constexpr double MaxPaperSideMm = 1000.0;

class Dialogs;
class LabelBuff;
class PrintSettings;
class PrintSurface;

// Prepares the printer before a print run from the panel's values: the copies box made valid
// (half-width, at least 1), the paper (number 0 leaves it alone, 256 takes the width and
// height boxes, any other number is the driver's paper), and the chosen print font.
void SetUpPrinter(PrintSettings& settings, PrintSurface& surface);

// Searches the printer driver's papers for the slip's paper (wider than 195.0 mm and
// 114.1-114.5 mm high; the last match wins) and fills the paper boxes. Without a match the
// boxes become 256/220/127 when the driver takes a size of its own, else A4 (9/210/297),
// with a warning when `interactive`. `progress` hears the share of papers walked.
void AcquirePaperSize(PrintSettings& settings, PrintSurface& surface, Dialogs& dialogs,
                      bool interactive, const std::function<void(double)>& progress = {});

// Gives the chosen print font to the text measurer.
void ApplyFontChoice(int fontIndex, LabelBuff& labelBuff);

} // namespace sorano
