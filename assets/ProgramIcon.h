#pragma once

#include <QImage>

namespace sorano {

// The program's icon, `size` pixels square: a delivery slip, its top band in the slip's tint,
// with address lines and a postal-code mark, on a sky-blue tile.
QImage DrawProgramIcon(int size);

} // namespace sorano
