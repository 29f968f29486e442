#include "editor/SlipForm.h"

#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "editor/FieldBox.h"
#include "editor/MarkButton.h"
#include "editor/SlipView.h"
#include "print/LabelBuff.h"
#include "print/PrintSlip.h"
#include "print/ProofSurface.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace sorano {

namespace {

// Least squares of mm = a × px + b over the pairs; the largest distance from the fit.
struct Line {
    double a = 0.25;
    double b = 0;
    double worst = 0;
};

Line FitAll(const QList<QPointF>& pairs) {
    Line line;
    if (pairs.size() < 2)
        return line;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const QPointF& p : pairs) {
        sx += p.x();
        sy += p.y();
        sxx += p.x() * p.x();
        sxy += p.x() * p.y();
    }
    const double n = double(pairs.size());
    const double denominator = n * sxx - sx * sx;
    if (std::abs(denominator) < 1e-9)
        return line;
    line.a = (n * sxy - sx * sy) / denominator;
    line.b = (sy - line.a * sx) / n;
    for (const QPointF& p : pairs)
        line.worst = std::max(line.worst, std::abs(line.a * p.x() + line.b - p.y()));
    return line;
}

// The fit without the boxes that the window's picture places off the scale of the form: the
// worst pair is left out while it lies more than 3 mm off, keeping at least three quarters.
Line Fit(QList<QPointF> pairs, int& leftOut) {
    const qsizetype keep = std::max<qsizetype>(2, pairs.size() * 3 / 4);
    Line line = FitAll(pairs);
    while (line.worst > 3 && pairs.size() > keep) {
        qsizetype worst = 0;
        for (qsizetype i = 1; i < pairs.size(); ++i) {
            if (std::abs(line.a * pairs[i].x() + line.b - pairs[i].y()) >
                std::abs(line.a * pairs[worst].x() + line.b - pairs[worst].y()))
                worst = i;
        }
        pairs.removeAt(worst);
        ++leftOut;
        line = FitAll(pairs);
    }
    return line;
}

} // namespace

SlipForm::SlipForm(SlipKind kind, const LabelBuff& labelBuff) {
    // The window's own slip view, empty, laid out for the kind.
    SlipRecord empty;
    empty.selectKind(kind);
    SlipView view(empty);
    view.prepareSlipPanels();
    view.applySlipKind(kind);
    view.resize(SlipView::Width, SlipView::Height);
    picture_ = view.grab().toImage();

    // Every box's text where the layout prints it, on a sample slip of distinct numbers.
    SlipRecord sample;
    sample.selectKind(kind);
    for (int n = 0; n < SlipField::Count; ++n)
        sample.setField(n, QString::number(7001 + n));
    PrintSettings settings;
    settings.setCopies(QStringLiteral("1"));
    settings.setOffset(PrintSettings::Horizontal, QStringLiteral("0"));
    settings.setOffset(PrintSettings::Vertical, QStringLiteral("0"));
    ProofSurface proof;
    PrintSlip(sample, settings, proof, labelBuff, QString());
    QHash<QString, QPointF> printedAt;
    for (const ProofSurface::Placed& placed : proof.texts)
        printedAt.insert(placed.text.trimmed(), QPointF(placed.xMm, placed.yMm));

    QList<QPointF> xs;
    QList<QPointF> ys;
    QHash<int, QSize> boxSizes;
    QHash<int, QPointF> boxPrintedAt;
    for (int n = 0; n < SlipField::Count; ++n) {
        FieldBox* box = view.box(n);
        const auto printed = printedAt.constFind(sample.field(n));
        if (!box || !box->isVisibleTo(&view) || printed == printedAt.constEnd())
            continue;
        const QPoint topLeft = box->mapTo(&view, QPoint(0, 0));
        // A right-aligned box's text ends at its right edge; the others start at the left.
        const bool right = box->alignment() & Qt::AlignRight;
        if (!right)
            xs.append({double(topLeft.x()), printed->x()});
        ys.append({double(topLeft.y()), printed->y()});
        boxSizes.insert(n, box->size());
        boxPrintedAt.insert(n, *printed);
    }
    const Line x = Fit(xs, leftOut_);
    const Line y = Fit(ys, leftOut_);
    scale_ = {x.a, y.a};
    offset_ = {x.b, y.b};
    largestMisfitMm_ = std::max(x.worst, y.worst);
    fittedBoxes_ = int(ys.size());
    // Each field's box on the form, where the layout starts its text, of the box's own size.
    for (auto it = boxSizes.cbegin(); it != boxSizes.cend(); ++it) {
        const QSizeF size(scale_.x() * it.value().width(), scale_.y() * it.value().height());
        fieldBoxesMm_.insert(it.key(), QRectF(boxPrintedAt.value(it.key()), size));
    }

    // The postal codes and telephone numbers print digit by digit into the form's own row of
    // small boxes, which the window shows as one box: their places are those rows.
    for (const QRect& row : {QRect(63, 18, 211, 37), QRect(63, 55, 211, 35),
                             QRect(63, 202, 211, 28), QRect(63, 230, 211, 28)})
        placesMm_.append(toMm(row));
    for (QWidget* place : view.findChildren<QWidget*>()) {
        const bool isPlace = qobject_cast<FieldBox*>(place) || qobject_cast<MarkButton*>(place);
        if (isPlace && place->isVisibleTo(&view))
            placesMm_.append(toMm(QRectF(place->mapTo(&view, QPoint(0, 0)), place->size())));
    }
}

QRectF SlipForm::toMm(const QRectF& pixels) const {
    return QRectF(QPointF(scale_.x() * pixels.left() + offset_.x(),
                          scale_.y() * pixels.top() + offset_.y()),
                  QSizeF(scale_.x() * pixels.width(), scale_.y() * pixels.height()));
}

} // namespace sorano
