/*
 * Wraps another print surface and adds a fixed correction to every coordinate of text, boxed
 * characters and lines before forwarding them. Fonts, pages, paper, job state and resolution pass
 * through unchanged. The wrapped surface is held by reference and must outlive this object, while
 * the correction is copied at construction and cannot change afterwards. Because paper size and
 * other queries are not shifted, layout code computes as on the bare printer and only the drawn
 * marks move.
 */
#pragma once

#include "core/PrinterCorrections.h"
#include "print/PrintSurface.h"

namespace sorano {

// A print surface that moves everything drawn by a printer's correction and hands it on to
// the printer's own surface; every other setting passes straight through.
class CorrectedSurface : public PrintSurface {
public:
    // The printer is held by reference and the correction by value.
    CorrectedSurface(PrintSurface& printer, PrinterCorrection correction)
        : printer_(printer), correction_(correction) {}

    void setFontName(const QString& name) override { printer_.setFontName(name); }
    QString fontName() const override { return printer_.fontName(); }
    void setFontSize(double points) override { printer_.setFontSize(points); }
    double fontSize() const override { return printer_.fontSize(); }
    void printText(double xMm, double yMm, const QString& text) override {
        // With a correction of (+2.0, −1.5), text asked for at (10, 20) lands at (12, 18.5).
        printer_.printText(xMm + correction_.xMm, yMm + correction_.yMm, text);
    }
    void printCharacters(const QList<BoxedCharacter>& characters) override {
        // The input list is const, so a shifted copy is sent and the caller's list stays
        // unchanged.
        QList<BoxedCharacter> moved = characters;
        for (BoxedCharacter& c : moved) {
            c.xMm += correction_.xMm;
            c.yMm += correction_.yMm;
        }
        printer_.printCharacters(moved);
    }
    void drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) override {
        // Both ends move by the same amount, so a line is translated without changing its length
        // or angle.
        printer_.drawLine(x1Mm + correction_.xMm, y1Mm + correction_.yMm, x2Mm + correction_.xMm,
                          y2Mm + correction_.yMm);
    }
    void newPage() override { printer_.newPage(); }
    bool endDocument() override { return printer_.endDocument(); }
    DeliveryFailure lastFailure() const override { return printer_.lastFailure(); }
    bool spoolsJobs() const override { return printer_.spoolsJobs(); }
    int lastJobId() const override { return printer_.lastJobId(); }
    QString lastJobWaiting() const override { return printer_.lastJobWaiting(); }
    void setPaperNumber(int number) override { printer_.setPaperNumber(number); }
    int paperNumber() const override { return printer_.paperNumber(); }
    void setPaperSizeTwips(int width, int height) override {
        printer_.setPaperSizeTwips(width, height);
    }
    // The paper size is not corrected: the correction moves the marks, not the paper.
    QSize paperSizeTwips() const override { return printer_.paperSizeTwips(); }
    QList<DriverPaper> driverPapers() const override { return printer_.driverPapers(); }
    double resolutionDpi() const override { return printer_.resolutionDpi(); }

private:
    PrintSurface& printer_;
    PrinterCorrection correction_;
};

} // namespace sorano
