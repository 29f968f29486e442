/*
 * Prepares a print surface from the settings and finds the slip's paper among the driver's papers.
 * SetUpPrinter normalises the copies, applies either a clamped user-defined size or a paper
 * number, and sets the font. AcquirePaperSize picks a slip-sized driver paper, or else falls back
 * to a user-defined size or A4, and writes the choice back into the settings. ApplyFontChoice
 * gives the measurer the same font name that SetUpPrinter gives the surface, so measured widths
 * follow the print font.
 */
#include "print/PageSetup.h"

#include "core/CharacterWidth.h"
#include "core/Dialogs.h"
#include "core/NumericValue.h"
#include "core/ProgramVersion.h"
#include "core/Rounding.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "core/PrintSettings.h"
#include "print/PrintSurface.h"
#include "print/Units.h"

#include <cstdint>
#include <cstdlib>

#include <algorithm>

namespace sorano {

namespace {

constexpr int A4Paper = 9;

// The slip's paper, in tenths of a millimetre.
bool IsSlipPaper(const DriverPaper& paper) {
    // The width must exceed 195.0 mm and the height fall between 114.1 and 114.5 mm.
    return paper.widthTenthMm > 1950 && std::abs(paper.heightTenthMm - 1143) < 3;
}

// One decimal, no 0 before the point ("220.0", ".5").
QString OneDecimal(double value) {
    // 0.46 gives ".5", -0.5 gives "-.5", and 220 gives "220.0".
    QString text = QString::number(value, 'f', 1);
    if (text.startsWith(QStringLiteral("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QStringLiteral("-0.")))
        text.remove(1, 1);
    return text;
}

const QString Unsupported =
    QStringLiteral("お使いのプリンタは、このソフトで印刷する用紙サイズをサポートしていません。");

} // namespace

void SetUpPrinter(PrintSettings& settings, PrintSurface& surface) {
    // Full-width digits are made half-width before the copies are read as a number; less than 1
    // becomes "1".
    settings.setCopies(ToHalfWidth(settings.copies()));
    if (NumericValue(settings.copies()) < 1)
        settings.setCopies(QStringLiteral("1"));

    const double paper = NumericValue(settings.paper(PrintSettings::PaperNumber));
    // A paper number of 0 leaves the surface's paper as it is.
    if (paper == UserDefinedPaper) {
        // A size from a file is held to what a printer can take.
        const auto side = [&](PrintSettings::Paper which) {
            // Each side is clamped to between 0 and MaxPaperSideMm, then converted to twips
            // rounding half to even.
            const double mm = std::clamp(NumericValue(settings.paper(which)), 0.0, MaxPaperSideMm);
            return RoundHalfEvenTo<std::int32_t>(mm * TwipsPerMm);
        };
        surface.setPaperNumber(UserDefinedPaper);
        surface.setPaperSizeTwips(side(PrintSettings::PaperWidth), side(PrintSettings::PaperHeight));
    } else if (paper != 0) {
        surface.setPaperNumber(RoundHalfEvenTo<std::int16_t>(paper));
    }
    surface.setFontName(PrintFontName(settings.fontIndex()));
}

void AcquirePaperSize(PrintSettings& settings, PrintSurface& surface, Dialogs& dialogs,
                      bool interactive, const std::function<void(double)>& progress) {
    const QList<DriverPaper> papers = surface.driverPapers();
    const DriverPaper* match = nullptr;
    // The last matching paper wins. Progress runs from 0 up to (n − 1)/n and never reports 1.
    for (qsizetype i = 0; i < papers.size(); ++i) {
        if (IsSlipPaper(papers[i]))
            match = &papers[i];
        if (progress)
            progress(double(i) / double(papers.size()));
    }

    if (match) {
        // A user-defined match needs its size set explicitly; a named paper needs only its number.
        if (match->number == UserDefinedPaper) {
            surface.setPaperNumber(UserDefinedPaper);
            surface.setPaperSizeTwips(TenthMmToTwips(match->widthTenthMm),
                                      TenthMmToTwips(match->heightTenthMm));
        } else {
            surface.setPaperNumber(match->number);
        }
        // The size is read back from the surface, so the settings record what the driver applied.
        const QSize size = surface.paperSizeTwips();
        settings.setPaper(PrintSettings::PaperNumber, QString::number(match->number));
        settings.setPaper(PrintSettings::PaperWidth, OneDecimal(size.width() / TwipsPerMm));
        settings.setPaper(PrintSettings::PaperHeight, OneDecimal(size.height() / TwipsPerMm));
        return;
    }

    surface.setPaperNumber(UserDefinedPaper);
    // Reading the number back shows whether the driver accepted a user-defined size; if not, the
    // A4 branch runs.
    if (surface.paperNumber() == UserDefinedPaper) {
        if (interactive) {
            dialogs.ask(Warning(
                WindowCaption,
                Unsupported +
                    QStringLiteral("\r\nユーザー定義サイズ（用紙サイズ番号256）に設定します")));
        }
        settings.setPaper(PrintSettings::PaperNumber, QStringLiteral("256"));
        settings.setPaper(PrintSettings::PaperWidth, QStringLiteral("220"));
        settings.setPaper(PrintSettings::PaperHeight, QStringLiteral("127"));
    } else {
        if (interactive) {
            dialogs.ask(
                Warning(WindowCaption,
                        Unsupported + QStringLiteral("\r\nA4サイズに設定します。連続した印刷は正し"
                                                     "く動作しない可能性があります。")));
        }
        settings.setPaper(PrintSettings::PaperNumber, QString::number(A4Paper));
        settings.setPaper(PrintSettings::PaperWidth, QStringLiteral("210"));
        settings.setPaper(PrintSettings::PaperHeight, QStringLiteral("297"));
    }
}

void ApplyFontChoice(int fontIndex, LabelBuff& labelBuff) {
    labelBuff.setFontName(PrintFontName(fontIndex));
}

} // namespace sorano
