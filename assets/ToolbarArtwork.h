#pragma once

#include <QPixmap>
#include <QSize>

namespace sorano {

// The artwork of command image `imageOp`: white drawings on the bar colour, at `size`: a blank
// page (8), an opening folder (11), a floppy disk (12), a page marked T (7), a printer (2 and
// 30), green sheets named Kivana (6) and Memora (1), a musical note (3), a question mark (4), a
// gear (0), a cross in a circle (5, 20), a page under a magnifying glass (40, the preview), a
// list with a clock (41, the print history).
QPixmap ToolbarImage(int imageOp, QSize size);

} // namespace sorano
