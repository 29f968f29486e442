#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace sorano {

// Rounds to the nearest whole number, a half going to the even neighbour (2.5 gives 2, 3.5
// gives 4), the rule for copies, paper numbers and paper sizes.
inline double RoundHalfEven(double value) {
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5)
        return floor;
    if (diff > 0.5)
        return floor + 1;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// RoundHalfEven into an integer type, clamped to its range (NaN gives 0), so that no stored
// number can overflow a conversion.
template <typename Int> Int RoundHalfEvenTo(double value) {
    if (std::isnan(value))
        return 0;
    const double rounded = RoundHalfEven(value);
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(rounded);
}

} // namespace sorano
