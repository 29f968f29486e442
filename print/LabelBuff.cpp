#include "print/LabelBuff.h"

#include "print/Units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace sorano {

LabelBuff::Measure LabelBuff::measure(double points, const QString& text) const {
    const double pixelsPerPoint = dpi_ / 72.0;
    const int pixelSize = std::max(1, int(std::lround(points * pixelsPerPoint)));
    QFont font(fontName_);
    font.setPixelSize(pixelSize);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return {DeviceToMm(widest, dpi_), pixelSize / pixelsPerPoint};
}

} // namespace sorano
