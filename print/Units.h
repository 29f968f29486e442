#pragma once

namespace sorano {

// Millimetres to twips and back, with the program's own constant (not 1440 / 25.4).
inline constexpr double TwipsPerMm = 56.6928714;

// A length in tenths of a millimetre (the driver's paper sizes) in whole twips.
inline constexpr int TenthMmToTwips(int tenthMm) {
    const double twips = tenthMm / 10.0 * TwipsPerMm;
    return int(twips < 0 ? twips - 0.5 : twips + 0.5);
}
inline constexpr double MmToDevice(double mm, double dpi) {
    return mm * dpi / 25.4;
}
inline constexpr double DeviceToMm(double pixels, double dpi) {
    return pixels * 25.4 / dpi;
}

} // namespace sorano
