#pragma once

#include <QString>

namespace sorano {

// Fixed settings of the program, kept in one place.

// The courier's parcel-tracking page, written under a tracking number in the text export.
inline const QString TrackingPageAddress =
    QStringLiteral("https://toi.kuronekoyamato.co.jp/cgi-bin/tneko");

// The maker's web page, opened from the toolbar and from the missing-companion messages.
inline const QString MakerPageAddress = QStringLiteral("https://www.pipitworks.com/");

} // namespace sorano
