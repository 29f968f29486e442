#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace sorano {

// A caption laid out to show whole in a box: on one line at its font when it fits, else broken
// over two lines at the same font, else on one line at the largest smaller size that fits
// (never below 6 pixels), as printing fits a text to its box.
struct FittedCaption {
    QString text; // with a line break where it was broken
    QFont font;
};

FittedCaption FitCaption(const QString& caption, const QFont& font, const QSize& box);

} // namespace sorano
