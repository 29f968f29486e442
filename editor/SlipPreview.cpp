/*
 * Draws a slip, or one slip per marked member of a group, onto a preview printer or into a PDF
 * file, using the same print code that real printing uses, while ProofMarks adds the form's boxes
 * and frames and builds the report. Both public functions make a printer surface and pass it to
 * DrawProof. DrawProof copies the window's record, applies the content's print values, sets up the
 * marks and the printer, and then prints. DrawProof never reads the content's correction;
 * CorrectionNotice supplies the text shown about it instead.
 */
#include "editor/SlipPreview.h"

#include "application/GroupPrint.h"
#include "companions/AddressBookImport.h"
#include "core/HeadlessDialogs.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "print/PageSetup.h"
#include "print/PrintSlip.h"
#include "print/PrintedTextChecks.h"
#include "print/PrinterSurface.h"
#include "print/Units.h"

#include <QPainter>

namespace sorano {

namespace {

// Copies the kind, every field's text, the selected members of each exclusive set and the
// receipt-service tick. The kind is copied first.
void CopySlip(const SlipRecord& from, SlipRecord& to) {
    to.selectKind(from.currentKind());
    for (int n = 0; n < SlipField::Count; ++n)
        to.setField(n, from.field(n));
    // Members that are not selected in `from` are left as they are in `to`; DrawProof always
    // passes a newly constructed record.
    for (const ExclusiveSet& set : ExclusiveSets()) {
        for (int member = set.first; member <= set.last; ++member) {
            if (from.isSelected(set.array, member))
                to.select(set.array, member);
        }
    }
    to.setCheckF(from.checkF());
}

} // namespace

namespace {

// Draws the content on the surface, with the proof's boxes and frames, and ends the document;
// `delivered` says whether it was.
PreviewReport DrawProof(PrinterSurface& surface, const PreviewContent& content, const LabelBuff& labelBuff,
                        bool& delivered) {
    // The print code works on this copy, so nothing it does reaches the record in the window.
    SlipRecord slip;
    CopySlip(content.record, slip);
    PrintSettings settings;
    settings.takePrintValues(content.settings);
    // The marks are bound to the surface before the printer is set up and anything is drawn. Their
    // report is read only after the document has ended.
    ProofMarks marks(surface);
    marks.setForm(slip.currentKind(), settings);
    SetUpPrinter(settings, surface);
    // For a group, the delivery flag comes from PrintGroup's result; this function does not call
    // endDocument on that path.
    if (content.group) {
        HeadlessDialogs quiet;
        delivered = PrintGroup(slip, settings, surface, labelBuff, content.programFolder, *content.group, quiet)
                        .delivered;
    } else {
        PrintSlip(slip, settings, surface, labelBuff, content.programFolder);
        delivered = surface.endDocument();
    }
    return marks.report();
}

} // namespace

PreviewReport PaintSlipPreview(QPrinter& printer, const PreviewContent& content, const LabelBuff& labelBuff) {
    // A preview has nothing to deliver, so the flag is ignored and only the report is returned.
    const std::unique_ptr<PrinterSurface> surface = PrinterSurface::ForPreview(printer);
    bool delivered = false;
    return DrawProof(*surface, content, labelBuff, delivered);
}

std::optional<QString> SaveProofPdf(const QString& path, const PreviewContent& content, const LabelBuff& labelBuff,
                                    PreviewReport* report) {
    const std::unique_ptr<PrinterSurface> surface = PrinterSurface::ForPdfFile(path);
    bool delivered = false;
    const PreviewReport drawn = DrawProof(*surface, content, labelBuff, delivered);
    if (report)
        *report = drawn;
    // On success the result is nullopt. On failure it is the surface's last failure reason, with
    // the detail on a second line when there is one: reason R and detail D give "R\nD".
    if (delivered)
        return std::nullopt;
    const DeliveryFailure failure = surface->lastFailure();
    return failure.detail.isEmpty() ? failure.reason : failure.reason + u'\n' + failure.detail;
}

QString CorrectionNotice(const PrinterCorrection& correction) {
    // Zero on both axes means no correction, so the result is the empty string and no notice is
    // shown.
    if (correction.xMm == 0 && correction.yMm == 0)
        return {};
    return QStringLiteral("このプリンタの補正 %1 / %2 mm は印刷のときに加わります（プレビューは補正前の位置）")
        .arg(SignedMmText(correction.xMm), SignedMmText(correction.yMm));
}

} // namespace sorano
