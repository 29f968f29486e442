#pragma once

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

    void setFontName(const QString& name) { fontName_ = name; }
    const QString& fontName() const { return fontName_; }
    void setResolution(double dpi) { dpi_ = dpi; }

    // Measures `text`, whose lines are separated by CR LF, at `points`.
    Measure measure(double points, const QString& text) const;

private:
    QString fontName_;
    double dpi_;
};

} // namespace sorano
