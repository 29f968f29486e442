#pragma once

namespace sorano {

// Millimetres to twips and back, with the program's own constant (not 1440 / 25.4).
inline constexpr double TwipsPerMm = 56.6928714;

inline constexpr double MmToPoints(double mm) {
    return mm * 72.0 / 25.4;
}
inline constexpr double MmToDevice(double mm, double dpi) {
    return mm * dpi / 25.4;
}
inline constexpr double DeviceToMm(double pixels, double dpi) {
    return pixels * 25.4 / dpi;
}

} // namespace sorano
