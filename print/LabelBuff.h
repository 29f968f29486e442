#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QString>

namespace sorano {

// The text measurer of the print layout: the width of a text's widest line in millimetres,
// in the chosen print font at the print device's resolution, and the font size that the
// device really applies (sizes come in whole device pixels).
class LabelBuff {
public:
    struct Measure {
        double widthMm = 0;
        double appliedSize = 0;
    };

    explicit LabelBuff(QString fontName = {}, double dpi = 1200)
        : fontName_(std::move(fontName)), dpi_(dpi) {}

    void setFontName(const QString& name);
    const QString& fontName() const { return fontName_; }
    void setResolution(double dpi);

    // Measures `text`, whose lines are separated by CR LF, at `points`.
    Measure measure(double points, const QString& text) const;

private:
    const QFontMetricsF& metrics(int pixelSize) const;

    QString fontName_;
    double dpi_;
    mutable QHash<int, QFontMetricsF> metrics_; // by pixel size, for the current font
    // Widths already measured, by pixel size and text: the sender's block and the fixed
    // texts repeat on every slip of a group. Bounded: cleared when it grows large.
    mutable QHash<QPair<int, QString>, double> widths_;
};

} // namespace sorano
