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

constexpr double CrossPitchMm = 50;
constexpr double CrossArmMm = 3;
constexpr double LabelPoints = 6;

// A slip whose every box holds text the length of a typical entry, with one mark of each set.
void FillSample(SlipRecord& sample) {
    using namespace SlipField;
    for (int n = 0; n < Count; ++n)
        sample.setField(n, QStringLiteral("８８８８"));
    for (const int party : {Recipient, Sender}) {
        sample.setField(PostalCode(party), QStringLiteral("888-8888"));
        sample.setField(Telephone(party), QStringLiteral("000-333-6666"));
    }
    for (const ExclusiveSet& set : ExclusiveSets()) {
        if (set.array != OptionArray::Option0)
            sample.select(set.array, set.first);
    }
}

void Cross(PrintSurface& surface, double x, double y) {
    surface.drawLine(x - CrossArmMm, y, x + CrossArmMm, y);
    surface.drawLine(x, y - CrossArmMm, x, y + CrossArmMm);
}

void Frame(PrintSurface& surface, double left, double top, double width, double height) {
    surface.drawLine(left, top, left + width, top);
    surface.drawLine(left + width, top, left + width, top + height);
    surface.drawLine(left + width, top + height, left, top + height);
    surface.drawLine(left, top + height, left, top);
}

} // namespace

void PrintAlignmentSheet(SlipKind kind, const PrintSettings& settings, PrintSurface& surface,
                         const LabelBuff& labelBuff, const QString& printerName) {
    const QSize paperTwips = surface.paperSizeTwips();
    const double paperWidth = paperTwips.width() / TwipsPerMm;
    const double paperHeight = paperTwips.height() / TwipsPerMm;
    const double x0 = NumericValue(settings.offset(PrintSettings::Horizontal)) + layout::OriginXMm;
    const double y0 = NumericValue(settings.offset(PrintSettings::Vertical)) + layout::OriginYMm;

    // Where every text of the kind prints, measured on a sample slip of one copy.
    SlipRecord sample;
    sample.selectKind(kind);
    FillSample(sample);
    PrintSettings one;
    one.takePrintValues(settings);
    one.setCopies(QStringLiteral("1"));
    ProofSurface proof;
    PrintSlip(sample, one, proof, labelBuff, QString());

    const QString font = surface.fontName();
    surface.setFontSize(LabelPoints);
    surface.printText(std::max(x0, 0.0) + 20, std::max(y0, 0.0) + 6,
                      QStringLiteral("位置合わせ用紙　%1　%2　目盛りは用紙の原点からのmm")
                          .arg(printerName.isEmpty() ? QStringLiteral("（PDF）") : printerName,
                               SlipKindCaption(kind)));

    Frame(surface, 0, 0, paperWidth, paperHeight);
    for (const ProofSurface::Placed& placed : proof.texts) {
        if (placed.text.trimmed().isEmpty())
            continue;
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
        if (mm % 10 == 0)
            surface.printText(x + 0.3, 4, QString::number(mm));
    }
    for (int mm = int(std::ceil(-y0)); y0 + mm <= paperHeight; ++mm) {
        const double y = y0 + mm;
        if (y < 0)
            continue;
        surface.drawLine(0, y, mm % 10 == 0 ? 4 : mm % 5 == 0 ? 2.5 : 1.5, y);
        if (mm % 10 == 0 && mm != 0)
            surface.printText(4.5, y - 1, QString::number(mm));
    }
    for (double x = x0; x <= paperWidth; x += CrossPitchMm) {
        for (double y = y0; y <= paperHeight; y += CrossPitchMm) {
            if (x >= 0 && y >= 0)
                Cross(surface, x, y);
        }
    }
    surface.setFontName(font);
}

} // namespace sorano
