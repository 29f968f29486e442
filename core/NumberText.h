#pragma once

#include <QString>

namespace sorano {

// The plain decimal text in which computed amounts are written: no thousands separators, no
// leading blank or plus sign, a minus sign for negative values, no decimal point or trailing
// zeros for whole numbers, at most 15 significant digits ("4.5", "0.5", "-2", "0").
// Values from 1E+15 up, and below 0.0001 in magnitude, take the exponent form with a capital
// E, a sign and at least two exponent digits ("1E+15", "1.5E-07"). A value that is not finite
// (an overflowing product) is written "0", the value that every reader gives a missing number.
QString NumberText(double value);

} // namespace sorano
