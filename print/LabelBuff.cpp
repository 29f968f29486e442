/*
 * Measures text widths with QFontMetricsF after rounding sizes to whole device pixels, keeping one
 * cache of metrics by pixel size and one of widths by pixel size and text. Changing the font or
 * resolution clears both caches, since every entry depends on them.
 */
#include "print/LabelBuff.h"

#include "print/Units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringTokenizer>

#include <algorithm>
#include <cmath>

namespace sorano {

void LabelBuff::setFontName(const QString& name) {
    // Setting the same name keeps the caches.
    if (name == fontName_)
        return;
    fontName_ = name;
    metrics_.clear();
    widths_.clear();
}

void LabelBuff::setResolution(double dpi) {
    dpi_ = dpi;
    metrics_.clear();
    widths_.clear();
}

const QFontMetricsF& LabelBuff::metrics(int pixelSize) const {
    auto found = metrics_.find(pixelSize);
    if (found == metrics_.end()) {
        QFont font(fontName_);
        font.setPixelSize(pixelSize);
        found = metrics_.insert(pixelSize, QFontMetricsF(font));
    }
    return *found;
}

LabelBuff::Measure LabelBuff::measure(double points, const QString& text) const {
    const double pixelsPerPoint = dpi_ / 72.0;
    // At 1200 dpi, 6 pt gives exactly 100 px, while 6.1 pt gives 101.7, rounded to 102 px, applied
    // as 6.12 pt. The minimum is 1 px.
    const int pixelSize = std::max(1, int(std::lround(points * pixelsPerPoint)));
    constexpr qsizetype MaxRemembered = 4096;
    const QPair<int, QString> key(pixelSize, text);
    auto known = widths_.constFind(key);
    if (known != widths_.constEnd())
        return {DeviceToMm(*known, dpi_), pixelSize / pixelsPerPoint};
    const QFontMetricsF& fontMetrics = metrics(pixelSize);
    double widest = 0;
    // Lines are split on CR LF, and the widest one sets the width.
    for (const QStringView line : QStringTokenizer(text, QStringLiteral("\r\n")))
        widest = std::max(widest, fontMetrics.horizontalAdvance(line.toString()));
    // When the cache reaches 4096 entries it is emptied whole, not trimmed.
    if (widths_.size() >= MaxRemembered)
        widths_.clear();
    widths_.insert(key, widest);
    return {DeviceToMm(widest, dpi_), pixelSize / pixelsPerPoint};
}

} // namespace sorano
