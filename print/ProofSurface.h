#pragma once

#include "print/PrintSurface.h"

#include <QList>

namespace sorano {

// A print surface that draws nothing and keeps every text with its place and font: for
// looking at a slip as it would print (the checks before printing, the alignment sheet).
class ProofSurface : public PrintSurface {
public:
    struct Placed {
        double xMm = 0;
        double yMm = 0;
        QString text;
        QString fontName;
        double points = 0;
    };
    QList<Placed> texts;

    void setFontName(const QString& name) override { fontName_ = name; }
    QString fontName() const override { return fontName_; }
    void setFontSize(double points) override { points_ = points; }
    double fontSize() const override { return points_; }
    void printText(double xMm, double yMm, const QString& text) override {
        texts.append({xMm, yMm, text, fontName_, points_});
    }
    void drawLine(double, double, double, double) override {}
    void newPage() override {}
    bool endDocument() override { return true; }
    void setPaperNumber(int) override {}
    int paperNumber() const override { return UserDefinedPaper; }
    void setPaperSizeTwips(int, int) override {}
    QSize paperSizeTwips() const override { return {}; }
    QList<DriverPaper> driverPapers() const override { return {}; }
    double resolutionDpi() const override { return 1200; }

private:
    QString fontName_;
    double points_ = 10;
};

} // namespace sorano
