/*
 * Turns a printer surface into a proof through two callbacks that capture this, so the ProofMarks
 * must outlive the surface's drawing. The page background draws the current form's boxes in grey,
 * the text watcher frames offending texts in red, and both count into the report.
 */
#include "print/ProofMarks.h"

#include "core/NumericValue.h"
#include "core/PrintSettings.h"
#include "print/PrintedTextChecks.h"
#include "print/PrinterSurface.h"
#include "print/SlipLayout.h"
#include "print/Units.h"

#include <QPainter>

namespace sorano {

namespace {

constexpr double CaptionPoints = 5;

} // namespace

ProofMarks::ProofMarks(PrinterSurface& surface) {
    surface.setPageBackground([this](QPainter& painter, double dpi) {
        ++report_.pages;
        const auto device = [dpi](double mm) { return MmToDevice(mm, dpi); };
        painter.setPen(QPen(QColor(150, 150, 150), device(0.1)));
        painter.setBrush(Qt::NoBrush);
        QFont caption = painter.font();
        caption.setPointSizeF(CaptionPoints);
        painter.setFont(caption);
        for (const FormBox& box : boxes_) {
            // Boxes are kept relative to the layout origin and are moved onto the page here.
            const QRectF mm = box.mm.translated(originMm_);
            painter.drawRect(QRectF(device(mm.left()), device(mm.top()), device(mm.width()), device(mm.height())));
            if (!box.caption.isEmpty())
                painter.drawText(QPointF(device(mm.left()), device(mm.top() - 0.4)), box.caption);
        }
    });
    surface.setTextWatcher([this](QPainter& painter, const QRectF& text, double points, const QString&) {
        ++report_.texts;
        const double dpi = painter.device()->logicalDpiX();
        // Brings the text back into layout millimetres, e.g. left 2400 px at 1200 dpi is 50.8 mm,
        // minus origin x −13.5 gives 64.3.
        const QPointF topLeft(DeviceToMm(text.left(), dpi) - originMm_.x(), DeviceToMm(text.top(), dpi) - originMm_.y());
        // Only texts that are large enough and fit inside a box escape the red frame.
        if (points >= SmallestReadablePoints && InsideFormBox(boxes_, topLeft, DeviceToMm(text.width(), dpi), points))
            return;
        ++report_.marked;
        painter.setPen(QPen(Qt::red, MmToDevice(0.3, dpi)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(text);
    });
}

void ProofMarks::setForm(SlipKind kind, const PrintSettings& settings) {
    boxes_ = FormBoxes(kind);
    // With zero panel offsets the origin is (−23.5, 3) mm.
    originMm_ = QPointF(NumericValue(settings.offset(PrintSettings::Horizontal)) + layout::OriginXMm,
                        NumericValue(settings.offset(PrintSettings::Vertical)) + layout::OriginYMm);
}

} // namespace sorano
