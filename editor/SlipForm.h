#pragma once

#include "core/SlipKind.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QRectF>

namespace sorano {

class LabelBuff;

// The slip's form as the window draws it, placed on the printed page: the picture of the form
// for a kind (its boxes empty), the places of its boxes and marks in millimetres, and the
// mapping from the window's pixels to the page's millimetres. The mapping is fitted, per axis,
// to where the print layout puts each box's text when the print offsets are 0, leaving out the
// few boxes that the window's picture draws off the form's scale; how far the worst box kept
// lies from the fit is known.
class SlipForm {
public:
    SlipForm(SlipKind kind, const LabelBuff& labelBuff);

    const QImage& picture() const { return picture_; }
    // Where the picture lies on the page, in millimetres.
    QRectF pictureMm() const { return toMm(QRectF(QPointF(0, 0), QSizeF(picture_.size()))); }
    // The boxes and marks of the kind, in millimetres on the page, by the fitted mapping.
    const QList<QRectF>& placesMm() const { return placesMm_; }
    // The box of each field that the kind shows, on the page: where the layout starts its
    // text with the print offsets at 0, of the window box's size.
    const QHash<int, QRectF>& fieldBoxesMm() const { return fieldBoxesMm_; }
    // The fitted mapping: millimetres = scale × pixels + offset, per axis.
    QPointF scale() const { return scale_; }
    QPointF offset() const { return offset_; }
    double largestMisfitMm() const { return largestMisfitMm_; }
    int fittedBoxes() const { return fittedBoxes_; }
    // Box edges left out of the fit because the window's picture places them off its scale.
    int leftOut() const { return leftOut_; }

    QRectF toMm(const QRectF& pixels) const;

private:
    QImage picture_;
    QList<QRectF> placesMm_;
    QHash<int, QRectF> fieldBoxesMm_;
    QPointF scale_{0.25, 0.25};
    QPointF offset_;
    double largestMisfitMm_ = 0;
    int fittedBoxes_ = 0;
    int leftOut_ = 0;
};

} // namespace sorano
