#pragma once

#include "print/PrintSurface.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

#include "core/OutputFile.h"

#include <functional>
#include <memory>

namespace sorano {

// The print surface of a real printer (a CUPS queue) or of a PDF file, drawn with QPainter on
// a QPrinter at high resolution. The printer stays the same object for the whole run, so its
// paper and font stay in force between documents.
class PrinterSurface : public PrintSurface {
public:
    // A surface printing on the installed printer `printerName`.
    static std::unique_ptr<PrinterSurface> ForPrinter(const QString& printerName);
    // A surface writing a PDF file to `path`.
    static std::unique_ptr<PrinterSurface> ForPdfFile(const QString& path);
    // A surface drawing on a printer that someone else owns, such as the pages of a print
    // preview; it must outlive the surface.
    static std::unique_ptr<PrinterSurface> ForPreview(QPrinter& printer);

    // Drawn under each page as it opens (the preview's form artwork), with the device's
    // resolution.
    using PageBackground = std::function<void(QPainter& painter, double dpi)>;
    void setPageBackground(PageBackground background) { pageBackground_ = std::move(background); }
    // Told of every text drawn: where it lies on the device and at what size, with the
    // painter, so that a preview can mark it.
    using TextWatcher =
        std::function<void(QPainter& painter, const QRectF& deviceRect, double points,
                           const QString& text)>;
    void setTextWatcher(TextWatcher watcher) { textWatcher_ = std::move(watcher); }

    ~PrinterSurface() override;

    // Makes another installed printer current; the paper is set again before the next print.
    void usePrinter(const QString& printerName);
    QString printerName() const { return printerName_; }

    void setFontName(const QString& name) override;
    QString fontName() const override { return font_.family(); }
    void setFontSize(double points) override;
    double fontSize() const override { return fontSize_; }
    void printText(double xMm, double yMm, const QString& text) override;
    void printCharacters(const QList<BoxedCharacter>& characters) override;
    void drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) override;
    void newPage() override;
    bool endDocument() override;
    DeliveryFailure lastFailure() const override { return failure_; }
    bool spoolsJobs() const override { return forPrinter_; }
    // The CUPS job of the last document handed to a printer, 0 when none.
    int lastJobId() const override { return lastJobId_; }
    QString lastJobWaiting() const override { return lastJobWaiting_; }

    void setPaperNumber(int number) override;
    int paperNumber() const override;
    void setPaperSizeTwips(int width, int height) override;
    QSize paperSizeTwips() const override;
    QList<DriverPaper> driverPapers() const override;
    double resolutionDpi() const override { return printer_->resolution(); }

private:
    PrinterSurface();
    bool openDocument();
    void drawPageBackground();
    void applyFont();

    QPrinter ownPrinter_{QPrinter::HighResolution};
    QPrinter* printer_ = &ownPrinter_;
    QPainter painter_;
    PageBackground pageBackground_;
    TextWatcher textWatcher_;
    QFont font_;
    double fontSize_ = 10;
    // The font in use on the painter, and what is known of each font used in this run (by
    // family and pixel size): setting a font on the painter is costly, so it is done only
    // when the font really changes.
    struct PaintFont {
        QFont font;
        double ascentPixels = 0; // to place texts by their top
    };
    QString paintFontKey_;
    double ascentPixels_ = 0;
    QHash<QString, PaintFont> paintFonts_;
    QHash<QString, QGlyphRun> glyphs_; // single characters, by font and character
    // The glyph of a character in the font in force; empty when the font has none.
    const QGlyphRun& glyphOf(QChar character);
    bool drawPlainRun(const QPointF& baseline, const QString& text);
    QRawFont paintRawFont_; // the font in force, for drawPlainRun
    QString paintRawFontKey_;
    bool failed_ = false;
    // A printer's documents are written to this file by the toolkit and handed to CUPS here,
    // so that a job CUPS refuses is known.
    QString printerName_;
    bool forPrinter_ = false;
    std::unique_ptr<QTemporaryFile> spoolFile_;
    // A PDF file's document is written beside it and takes its name only when whole.
    std::unique_ptr<OutputFile> pdfOutput_;
    bool customPaper_ = false;
    DeliveryFailure failure_;
    int lastJobId_ = 0;
    QString lastJobWaiting_;
};

} // namespace sorano
