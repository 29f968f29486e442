/*
 * Fits a caption into a fixed box for a command or panel label, trying in turn one line, a line
 * broken in the middle, then ever smaller pixel sizes down to 6.
 */
#include "editor/FittedCaption.h"

#include <QFontInfo>
#include <QFontMetrics>

namespace sorano {

namespace {

bool Fits(const QString& text, const QFont& font, const QSize& box) {
    const QFontMetrics metrics(font);
    const QRect needed = metrics.boundingRect(QRect(QPoint(0, 0), box), Qt::AlignCenter, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

FittedCaption FitCaption(const QString& caption, const QFont& font, const QSize& box) {
    if (Fits(caption, font, box))
        return {caption, font};
    if (caption.size() >= 2) {
        // The first half takes the extra character: "ABCDE" (5) splits at (5 + 1) / 2 = 3 into
        // "ABC" and "DE".
        const QString broken =
            caption.left((caption.size() + 1) / 2) + u'\n' + caption.mid((caption.size() + 1) / 2);
        if (Fits(broken, font, box))
            return {broken, font};
    }
    QFont smaller = font;
    for (int pixels = QFontInfo(font).pixelSize() - 1; pixels >= 6; --pixels) {
        smaller.setPixelSize(pixels);
        if (Fits(caption, smaller, box))
            return {caption, smaller};
    }
    // When nothing fits, the caption is returned at the 6-pixel size the loop ended on.
    return {caption, smaller};
}

} // namespace sorano
