#pragma once

#include "print/PrintSurface.h"
#include "print/Units.h"

#include <QList>

namespace sorano {

// A print surface that keeps what was placed on it: every text with its page, position, font
// name and size, and every page break. The paper it is set to and the papers its driver
// offers are plain values.
class RecordingSurface : public PrintSurface {
public:
    struct PlacedText {
        int page = 0;
        double xMm = 0;
        double yMm = 0;
        QString fontName;
        double fontSize = 0;
        QString text;
    };

    QList<PlacedText> texts;
    int pageBreaks = 0;
    int documentsEnded = 0;
    QList<DriverPaper> papers; // what driverPapers() reports
    QList<int> refusedNumbers; // paper numbers the driver does not take
    double dpi = 1200;

    void setFontName(const QString& name) override { fontName_ = name; }
    QString fontName() const override { return fontName_; }
    void setFontSize(double points) override { fontSize_ = points; }
    double fontSize() const override { return fontSize_; }
    void printText(double xMm, double yMm, const QString& text) override {
        texts.append({pageBreaks, xMm, yMm, fontName_, fontSize_, text});
    }
    void newPage() override { ++pageBreaks; }
    bool endDocument() override {
        ++documentsEnded;
        return true;
    }

    // A number from the driver's list brings that paper's size along.
    void setPaperNumber(int number) override {
        if (refusedNumbers.contains(number))
            return;
        paperNumber_ = number;
        for (const DriverPaper& paper : papers) {
            if (paper.number == number && number != 256) {
                paperSize_ = QSize(qRound(paper.widthTenthMm / 10.0 * TwipsPerMm),
                                   qRound(paper.heightTenthMm / 10.0 * TwipsPerMm));
            }
        }
    }
    int paperNumber() const override { return paperNumber_; }
    void setPaperSizeTwips(int width, int height) override { paperSize_ = QSize(width, height); }
    QSize paperSizeTwips() const override { return paperSize_; }
    QList<DriverPaper> driverPapers() const override { return papers; }
    double resolutionDpi() const override { return dpi; }

private:
    QString fontName_;
    double fontSize_ = 0;
    int paperNumber_ = 9;
    QSize paperSize_{11906, 16838};
};

} // namespace sorano
