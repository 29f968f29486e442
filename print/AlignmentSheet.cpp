/*
 * Prints a calibration sheet. A sample slip of the chosen kind is first laid out on an off-screen
 * ProofSurface to learn where each text would go. The code then draws on the real surface the
 * paper outline, a frame around each of those texts, millimetre scales and cross marks counted
 * from the form's origin, and a two-line heading. The origin is the settings' offsets plus the
 * layout's fixed origin, so every scale and cross moves with the user's offsets. The surface's
 * paper must already be set, because the paper size read at the start bounds the outline and every
 * loop; the font name is read first and set again at the end.
 */
#include "print/AlignmentSheet.h"

#include "core/NumericValue.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "print/LabelBuff.h"
#include "print/PrintSlip.h"
#include "print/ProofSurface.h"
#include "print/SlipLayout.h"
#include "print/Units.h"

#include <cmath>

namespace sorano {

namespace {

// Spacing of the cross marks, to the right of and below the origin.
constexpr double CrossPitchMm = 50;
// Half the length of each arm, so a cross spans 6 mm each way.
constexpr double CrossArmMm = 3;
// Point size of the heading and scale numbers; scale labels are measured at the same size, so
// their width matches what prints.
constexpr double LabelPoints = 6;

// A slip whose every box holds text the length of a typical entry, with one mark of each set.
void FillSample(SlipRecord& sample) {
    using namespace SlipField;
    // Every field first gets four full-width digits; postal codes and telephone numbers are then
    // overwritten in their own formats, so their digit boxes fill as real entries would.
    for (int n = 0; n < Count; ++n)
        sample.setField(n, QStringLiteral("８８８８"));
    for (const int party : {Recipient, Sender}) {
        sample.setField(PostalCode(party), QStringLiteral("888-8888"));
        sample.setField(Telephone(party), QStringLiteral("000-333-6666"));
    }
    // Only sets other than Option0 get a mark, and each gets its first choice.
    for (const ExclusiveSet& set : ExclusiveSets()) {
        if (set.array != OptionArray::Option0)
            sample.select(set.array, set.first);
    }
}

// A plus sign centred on (x, y).
void Cross(PrintSurface& surface, double x, double y) {
    surface.drawLine(x - CrossArmMm, y, x + CrossArmMm, y);
    surface.drawLine(x, y - CrossArmMm, x, y + CrossArmMm);
}

// Outlines the rectangle as four lines, clockwise from the top-left corner.
void Frame(PrintSurface& surface, double left, double top, double width, double height) {
    surface.drawLine(left, top, left + width, top);
    surface.drawLine(left + width, top, left + width, top + height);
    surface.drawLine(left + width, top + height, left, top + height);
    surface.drawLine(left, top + height, left, top);
}

// Where the origin lies from the paper's top-left corner, in words.
QString OriginWords(double x0, double y0) {
    // The sign picks the direction word and the absolute value is printed with one decimal: x0 =
    // -1.5 gives "左へ 1.5 mm", and y0 = 3 gives "下へ 3.0 mm".
    const auto along = [](double mm, const QString& plus, const QString& minus) {
        return QStringLiteral("%1へ %2 mm").arg(mm < 0 ? minus : plus, QString::number(std::abs(mm), 'f', 1));
    };
    return QStringLiteral("目盛りの 0 は送り状の原点: 用紙の左上の角から%1、%2")
        .arg(along(x0, QStringLiteral("右"), QStringLiteral("左")), along(y0, QStringLiteral("下"), QStringLiteral("上")));
}

} // namespace

QString SheetCorrectionWords(const PrinterCorrection& correction) {
    // Both axes must be exactly zero; otherwise both values are shown, even if one of them is
    // zero.
    if (correction.xMm == 0 && correction.yMm == 0)
        return QStringLiteral("補正なし");
    return QStringLiteral("補正 %1 / %2 mm は含みません").arg(SignedMmText(correction.xMm), SignedMmText(correction.yMm));
}

void PrintAlignmentSheet(SlipKind kind, const PrintSettings& settings, PrintSurface& surface,
                         const LabelBuff& labelBuff, const QString& printerName,
                         const PrinterCorrection& correction) {
    // Twips are converted to millimetres so the paper bounds compare directly with the layout's
    // coordinates.
    const QSize paperTwips = surface.paperSizeTwips();
    const double paperWidth = paperTwips.width() / TwipsPerMm;
    const double paperHeight = paperTwips.height() / TwipsPerMm;
    // The drawing coordinates are measured from the paper's top-left corner, and (x0, y0) is where
    // the form's origin lands on that paper.
    const double x0 = NumericValue(settings.offset(PrintSettings::Horizontal)) + layout::OriginXMm;
    const double y0 = NumericValue(settings.offset(PrintSettings::Vertical)) + layout::OriginYMm;

    // Where every text of the kind prints, measured on a sample slip of one copy.
    SlipRecord sample;
    sample.selectKind(kind);
    FillSample(sample);
    // Only the print values are copied, and copies is forced to 1, so PrintSlip lays out exactly
    // one slip; the proof surface records the placed texts instead of printing them.
    PrintSettings one;
    one.takePrintValues(settings);
    one.setCopies(QStringLiteral("1"));
    ProofSurface proof;
    PrintSlip(sample, one, proof, labelBuff, QString());

    const QString font = surface.fontName();
    surface.setFontSize(LabelPoints);
    // When the origin lies off the paper (negative), the clamp keeps the heading 20 mm and 6 mm in
    // from the paper's own corner.
    const double headingX = std::max(x0, 0.0) + 20;
    const double headingY = std::max(y0, 0.0) + 6;
    surface.printText(headingX, headingY,
                      QStringLiteral("位置合わせ用紙　%1　%2　%3")
                          .arg(printerName.isEmpty() ? QStringLiteral("（PDF）") : printerName,
                               SlipKindCaption(kind), SheetCorrectionWords(correction)));
    surface.printText(headingX, headingY + 3, OriginWords(x0, y0));

    Frame(surface, 0, 0, paperWidth, paperHeight);
    for (const ProofSurface::Placed& placed : proof.texts) {
        // Texts that are only whitespace would give empty boxes, so they get no frame.
        if (placed.text.trimmed().isEmpty())
            continue;
        // Width comes from the same measurer the layout uses, with at least 1 mm so that a narrow
        // text still shows a frame. The height is one em: at 9 pt, 9 × 25.4 / 72 ≈ 3.18 mm.
        const LabelBuff::Measure measure = labelBuff.measure(placed.points, placed.text);
        Frame(surface, placed.xMm, placed.yMm, std::max(measure.widthMm, 1.0),
              placed.points * 25.4 / 72);
    }

    // The scales: a tick every millimetre, longer every 5, numbered every 10.
    for (int mm = int(std::ceil(-x0)); x0 + mm <= paperWidth; ++mm) {
        const double x = x0 + mm;
        if (x < 0)
            continue;
        surface.drawLine(x, 0, x, mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5);
        if (mm % 10 == 0) {
            // A number that would run off the paper's edge stands left of its tick.
            const QString label = QString::number(mm);
            const double width = labelBuff.measure(LabelPoints, label).widthMm;
            // The label sits 0.3 mm right of its tick unless its right end would come within 0.5
            // mm of the paper's right edge.
            surface.printText(x + 0.3 + width > paperWidth - 0.5 ? x - 0.3 - width : x + 0.3, 4, label);
        }
    }
    for (int mm = int(std::ceil(-y0)); y0 + mm <= paperHeight; ++mm) {
        const double y = y0 + mm;
        if (y < 0)
            continue;
        surface.drawLine(0, y, mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5, y);
        // The zero is not numbered on this scale, and a number is printed only if its span from y
        // − 1 to y + 1.5 stays 0.5 mm inside the paper. It goes at x 4.5, just right of the 4 mm
        // long tick.
        if (mm % 10 == 0 && mm != 0 && y - 1 >= 0 && y + 1.5 <= paperHeight - 0.5)
            surface.printText(4.5, y - 1, QString::number(mm));
    }
    // The crosses start at the origin, so none are drawn left of or above it; with x0 = 10 on 220
    // mm wide paper, the columns fall at 10, 60, 110, 160 and 210.
    for (double x = x0; x <= paperWidth; x += CrossPitchMm) {
        for (double y = y0; y <= paperHeight; y += CrossPitchMm) {
            if (x >= 0 && y >= 0)
                Cross(surface, x, y);
        }
    }
    // Restores the font name read at the start.
    surface.setFontName(font);
}

} // namespace sorano
