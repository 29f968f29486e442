#pragma once

#include "print/PrintSurface.h"
#include "print/PrinterSurfaces.h"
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
    bool spools = false;         // each document a job of its own, as on a printer's queue
    int refuseDocument = -1;     // the document (counted from 0) that is not delivered

    void setFontName(const QString& name) override { fontName_ = name; }
    QString fontName() const override { return fontName_; }
    void setFontSize(double points) override { fontSize_ = points; }
    double fontSize() const override { return fontSize_; }
    void printText(double xMm, double yMm, const QString& text) override {
        texts.append({pageBreaks, xMm, yMm, fontName_, fontSize_, text});
    }
    struct Line {
        int page = 0;
        double x1Mm = 0, y1Mm = 0, x2Mm = 0, y2Mm = 0;
    };
    QList<Line> lines;
    void drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) override {
        lines.append({pageBreaks, x1Mm, y1Mm, x2Mm, y2Mm});
    }
    void newPage() override { ++pageBreaks; }
    bool endDocument() override {
        return documentsEnded++ != refuseDocument;
    }
    DeliveryFailure lastFailure() const override {
        return documentsEnded - 1 == refuseDocument
                   ? DeliveryFailure{QStringLiteral("プリンタが印刷を受け付けていません。"),
                                     QStringLiteral("not accepting jobs")}
                   : DeliveryFailure{};
    }
    bool spoolsJobs() const override { return spools; }

    // A number from the driver's list brings that paper's size along.
    void setPaperNumber(int number) override {
        if (refusedNumbers.contains(number))
            return;
        paperNumber_ = number;
        for (const DriverPaper& paper : papers) {
            if (paper.number == number && number != 256) {
                paperSize_ = QSize(TenthMmToTwips(paper.widthTenthMm),
                                   TenthMmToTwips(paper.heightTenthMm));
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

// Printing that lands on one recording surface, whichever printer is chosen.
class RecordingPrinters : public PrinterSurfaces {
public:
    RecordingSurface surface;
    QStringList chosen; // the printer of each print, in order

    PrintSurface& forPrinter(const QString& printerName) override {
        chosen << printerName;
        return surface;
    }
};

} // namespace sorano
