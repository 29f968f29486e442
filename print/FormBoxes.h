#pragma once

#include "core/SlipKind.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace sorano {

// The places of the preprinted form where the print layout puts its texts: one box for each
// text it places (each digit box of a postal code, each line of an address, each mark), made
// from the layout's own numbers, in millimetres from the form's origin. A box's top is where a
// text's top goes; its width is the room the layout gives the text; its height that of a line
// at the box's size.
struct FormBox {
    QRectF mm;
    double points = 0; // the size its text starts at: a text in it prints at this size or smaller
    QString caption;   // the form's own caption, for the larger boxes; else empty
};

QList<FormBox> FormBoxes(SlipKind kind);

// The height of a line of text at `points`, in millimetres: the em, as the boxes take it.
double EmMm(double points);

// Whether a text placed with its top-left corner at `topLeftMm` (from the form's origin),
// `widthMm` wide, at `points`, lies inside one of the boxes: its left and top at the box's
// (give or take the rounding of a device pixel), its right edge within the box, its size not
// above the box's.
bool InsideFormBox(const QList<FormBox>& boxes, const QPointF& topLeftMm, double widthMm, double points);

} // namespace sorano
