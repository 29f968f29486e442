#pragma once

#include <QString>

namespace sorano {

inline constexpr int VersionMajor = SORANO_VERSION_MAJOR;
inline constexpr int VersionMinor = SORANO_VERSION_MINOR;

// The caption of the main window, which also titles most message boxes.
inline const QString WindowCaption = QStringLiteral("Sorano[Pipitworksアプリ]");

// The version as "23.00".
QString VersionNumber(int major = VersionMajor, int minor = VersionMinor);

// The top bar's version text: "Ver. 23.00" followed by five blanks that keep it off the
// window's right edge.
QString VersionLabel(int major = VersionMajor, int minor = VersionMinor);

} // namespace sorano
