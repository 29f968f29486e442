#include "editor/SlipPreview.h"

#include "application/GroupPrint.h"
#include "companions/AddressBookImport.h"
#include "core/HeadlessDialogs.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "editor/SlipForm.h"
#include "print/CorrectedSurface.h"
#include "print/PageSetup.h"
#include "print/PrintSlip.h"
#include "print/PrintedTextChecks.h"
#include "print/PrinterSurface.h"
#include "print/Units.h"

#include <QPainter>

namespace sorano {

namespace {

void CopySlip(const SlipRecord& from, SlipRecord& to) {
    to.selectKind(from.currentKind());
    for (int n = 0; n < SlipField::Count; ++n)
        to.setField(n, from.field(n));
    for (const ExclusiveSet& set : ExclusiveSets()) {
        for (int member = set.first; member <= set.last; ++member) {
            if (from.isSelected(set.array, member))
                to.select(set.array, member);
        }
    }
    to.setCheckF(from.checkF());
}

} // namespace

PreviewReport PaintSlipPreview(QPrinter& printer, const PreviewContent& content,
                               const LabelBuff& labelBuff, const SlipForm& form) {
    PreviewReport report;
    SlipRecord slip;
    CopySlip(content.record, slip);
    PrintSettings settings;
    settings.takePrintValues(content.settings);

    std::unique_ptr<PrinterSurface> surface = PrinterSurface::ForPreview(printer);
    surface->setPageBackground([&form, &report](QPainter& painter, double dpi) {
        ++report.pages;
        const QRectF place = form.pictureMm();
        painter.drawImage(QRectF(MmToDevice(place.left(), dpi), MmToDevice(place.top(), dpi),
                                 MmToDevice(place.width(), dpi), MmToDevice(place.height(), dpi)),
                          form.picture());
    });
    surface->setTextWatcher([&form, &report, &content](QPainter& painter, const QRectF& text,
                                                       double points, const QString& words) {
        ++report.texts;
        const double dpi = painter.device()->logicalDpiX();
        // Where the text would land on the form: the correction makes up for the printer.
        const QPointF centreMm(DeviceToMm(text.center().x(), dpi) - content.correction.xMm,
                               DeviceToMm(text.center().y(), dpi) - content.correction.yMm);
        // A field's text must lie in its box (in one of them, where fields hold the same
        // text). Single characters are the layout's own: the digits it places one by one
        // into the form's small boxes, and the marks.
        bool matched = false;
        bool inside = false;
        const QString trimmed = words.trimmed();
        for (auto box = form.fieldBoxesMm().cbegin(); box != form.fieldBoxesMm().cend(); ++box) {
            if (trimmed.size() > 1 && content.record.field(box.key()).trimmed() == trimmed) {
                matched = true;
                inside = inside || box.value().adjusted(-1, -1, 1, 1).contains(centreMm);
            }
        }
        inside = inside || !matched;
        if (inside && points >= SmallestReadablePoints)
            return;
        ++report.marked;
        painter.setPen(QPen(Qt::red, MmToDevice(0.3, dpi)));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(text);
    });

    CorrectedSurface corrected(*surface, content.correction);
    SetUpPrinter(settings, corrected);
    if (content.group) {
        HeadlessDialogs quiet;
        PrintGroup(slip, settings, corrected, labelBuff, content.programFolder, *content.group,
                   quiet);
    } else {
        PrintSlip(slip, settings, corrected, labelBuff, content.programFolder);
        corrected.endDocument();
    }
    return report;
}

} // namespace sorano
