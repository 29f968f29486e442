#pragma once

#include <QColor>
#include <QImage>

namespace sorano {

// The slip's lines and captions on screen: &H9C00FF in the window system's notation.
inline const QColor SlipTint(255, 0, 156);

// The face of the courier's slip, drawn black on white (687 × 388 pixels): the address
// column, the tracking strip, the delivery row, the item area, the time-slot column, the size,
// office, amount, customer, person-in-charge and date cells, with their captions.
QImage DrawSlipPicture();

// The picture tinted as a merge pen does it: each pixel ORed with the tint, so black lines
// take the tint and white stays white.
QImage TintSlipPicture(const QImage& picture, const QColor& tint = SlipTint);

// The small pictures of the panels: the collect-amount box headed 代金引換額 (106 × 94), the
// gift table (295 × 168), the gift marks' dividing lines (209 × 127), the acceptance date
// (50 × 81) and the receipt-service frame (106 × 34). Black on white, tinted like the slip.
QImage DrawCollectAmountPicture();
QImage DrawGiftTablePicture();
QImage DrawGiftMarksPicture();
QImage DrawAcceptanceDatePicture();
QImage DrawReceiptServicePicture();

// The postal-code search image over a block's postal-code mark (40 × 23): a magnifier and 〒.
QImage DrawPostcodeSearchImage();

} // namespace sorano
