/*
 * Draws slips with a QPainter onto a QPrinter, which is either a native printer spooled to a
 * temporary file, a preview printer handed in, or a PDF work file. A document opens on the first
 * drawing call through openDocument. The font name and size are kept apart and turned into a
 * cached paint font at device pixel size whenever the painter is active. Texts are drawn as cached
 * glyph runs where possible, which avoids text layout. endDocument either commits a PDF that is
 * whole or submits the spool file as a CUPS job, and records why delivery failed.
 */
#include "print/PrinterSurface.h"

#include <algorithm>

#include "print/CupsJob.h"
#include "print/PdfFileCheck.h"
#include "print/Units.h"

#include <QDir>

#include <QFontMetricsF>
#include <QPageSize>
#include <QPrinterInfo>
#include <QRawFont>

#include <cmath>

namespace sorano {

namespace {

// ExactMatch keeps the size as given instead of letting it match a nearby standard paper.
QPageSize CustomPaper(double widthMm, double heightMm) {
    return QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(),
                     QPageSize::ExactMatch);
}

} // namespace

PrinterSurface::PrinterSurface() {
    printer_->setCopyCount(1);
    printer_->setFullPage(false);
    // The drawable area starts where the device can print: margins shrink to its minimum.
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PrinterSurface::~PrinterSurface() {
    // A document still open when the surface is destroyed is ended here without being delivered.
    if (painter_.isActive())
        painter_.end();
}

std::unique_ptr<PrinterSurface> PrinterSurface::ForPrinter(const QString& printerName) {
    std::unique_ptr<PrinterSurface> surface(new PrinterSurface());
    surface->usePrinter(printerName);
    return surface;
}

std::unique_ptr<PrinterSurface> PrinterSurface::ForPreview(QPrinter& printer) {
    std::unique_ptr<PrinterSurface> surface(new PrinterSurface());
    surface->printer_ = &printer;
    // Margins are set as for the surface's own printer, so texts land at the same place in the
    // preview.
    printer.setFullPage(false);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return surface;
}

std::unique_ptr<PrinterSurface> PrinterSurface::ForPdfFile(const QString& path) {
    std::unique_ptr<PrinterSurface> surface(new PrinterSurface());
    surface->printer_->setOutputFormat(QPrinter::PdfFormat);
    // The PDF is drawn to a work path taken from OutputFile when the document opens, and is
    // committed to `path` only when endDocument finds it whole.
    surface->pdfOutput_ = std::make_unique<OutputFile>(path);
    surface->printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return surface;
}

void PrinterSurface::usePrinter(const QString& printerName) {
    if (forPrinter_ && printerName_ == printerName)
        return;
    printerName_ = printerName;
    forPrinter_ = true;
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(printerName);
    printer_->setCopyCount(1);
    printer_->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The custom-paper flag is cleared, so paperNumber reports the new driver's paper until a size
    // is set.
    customPaper_ = false;
    // The toolkit keeps the printer's papers and margins but writes the document to a file
    // (not named .pdf, which would turn it into a plain PDF printer).
    if (!spoolFile_) {
        spoolFile_ = std::make_unique<QTemporaryFile>(QDir::tempPath() +
                                                      QStringLiteral("/sorano-XXXXXX.spool"));
        // The file is opened only to get a unique name and is closed again; a failure is kept in
        // failed_ and reported by the next endDocument.
        if (!spoolFile_->open())
            failed_ = true;
        spoolFile_->close();
    }
    printer_->setOutputFileName(spoolFile_->fileName());
}

void PrinterSurface::applyFont() {
    if (!painter_.isActive())
        return;
    // Converts points to device pixels at the printer's resolution, with a minimum of 1: 10 pt at
    // 600 dpi is 83.3, rounded to 83.
    const int pixelSize = std::max(1, int(std::lround(fontSize_ * printer_->resolution() / 72.0)));
    const QString key = font_.family() + u'/' + QString::number(pixelSize);
    if (key == paintFontKey_)
        return;
    auto known = paintFonts_.find(key);
    if (known == paintFonts_.end()) {
        QFont font = font_;
        font.setPixelSize(pixelSize);
        // Fonts and their ascents are cached per key, because the slip changes size many times per
        // copy.
        known = paintFonts_.insert(key, {font, QFontMetricsF(font, printer_).ascent()});
    }
    painter_.setFont(known->font);
    ascentPixels_ = known->ascentPixels;
    paintFontKey_ = key;
}

void PrinterSurface::setFontName(const QString& name) {
    font_.setFamily(name);
    applyFont();
}

void PrinterSurface::setFontSize(double points) {
    fontSize_ = points;
    applyFont();
}

bool PrinterSurface::openDocument() {
    if (painter_.isActive())
        return true;
    if (failed_)
        return false;
    if (pdfOutput_) {
        const QString work = pdfOutput_->workPath();
        if (work.isEmpty()) {
            failed_ = true;
            return false;
        }
        printer_->setOutputFileName(work);
    }
    if (!painter_.begin(printer_)) {
        failed_ = true; // reported when the document ends
        return false;
    }
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(Qt::black);
    // Cleared so that applyFont sets the font on the new painter even when the key matches the
    // previous document's.
    paintFontKey_.clear();
    applyFont();
    drawPageBackground();
    return true;
}

void PrinterSurface::printText(double xMm, double yMm, const QString& text) {
    if (!openDocument() || text.trimmed().isEmpty())
        return; // a blank text still opens the document, as any text does, and shows nothing
    const double dpi = printer_->resolution();
    // Positions are of the text's top-left corner; adding the ascent gives the baseline that
    // QPainter draws from.
    const QPointF baseline(MmToDevice(xMm, dpi), MmToDevice(yMm, dpi) + ascentPixels_);
    if (textWatcher_) {
        const QFontMetricsF metrics(painter_.font(), printer_);
        const QRectF placed(MmToDevice(xMm, dpi), MmToDevice(yMm, dpi),
                            metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent());
        painter_.save();
        // The watcher draws with the painter's state saved around it, so the slip's font and pen
        // are the same afterwards.
        textWatcher_(painter_, placed, fontSize_, text);
        painter_.restore();
    }
    // The boxes take one character each, many times a slip: their glyphs are looked up once
    // per font and drawn without laying the text out again.
    if (text.size() == 1) {
        // A character with no glyph in this font gives an empty run and falls through to
        // drawPlainRun and then to drawText, whose layout may take a fallback font.
        if (const QGlyphRun& glyph = glyphOf(text[0]); !glyph.isEmpty()) {
            painter_.drawGlyphRun(baseline, glyph);
            return;
        }
    }
    if (drawPlainRun(baseline, text))
        return;
    painter_.drawText(baseline, text);
}

// Text in scripts that need no shaping (kana, kanji, Latin letters and digits, their full-width
// forms) whose every character the font has: its glyphs side by side at the font's kerned
// advances, as the layout would place them, without laying the text out. Anything else (a
// character of a fallback font, a combining mark) is laid out by drawText.
bool PrinterSurface::drawPlainRun(const QPointF& baseline, const QString& text) {
    for (const QChar c : text) {
        const QChar::Script script = c.script();
        if (c.isSurrogate() || c.isMark() ||
            (script != QChar::Script_Han && script != QChar::Script_Hiragana && script != QChar::Script_Katakana &&
             script != QChar::Script_Latin && script != QChar::Script_Common))
            return false;
    }
    if (paintRawFontKey_ != paintFontKey_) {
        paintRawFont_ = QRawFont::fromFont(painter_.font());
        paintRawFontKey_ = paintFontKey_;
    }
    if (!paintRawFont_.isValid())
        return false;
    const QList<quint32> indexes = paintRawFont_.glyphIndexesForString(text);
    // Requires one glyph per character and none missing (index 0); otherwise the layout is left to
    // drawText.
    if (indexes.size() != text.size() || indexes.contains(0u))
        return false;
    const QList<QPointF> advances =
        paintRawFont_.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
    QList<QPointF> positions;
    positions.reserve(indexes.size());
    QPointF at(0, 0);
    // Each glyph starts where the previous advance ends: advances of 50, 48 and 50 px give
    // positions 0, 50 and 98.
    for (const QPointF& advance : advances) {
        positions << at;
        at += advance;
    }
    QGlyphRun run;
    run.setRawFont(paintRawFont_);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter_.drawGlyphRun(baseline, run);
    return true;
}

const QGlyphRun& PrinterSurface::glyphOf(QChar character) {
    // Keyed by font family, pixel size and character. A character the font lacks is cached as an
    // empty run, so its lookup happens only once.
    const QString key = paintFontKey_ + u'\n' + character;
    auto known = glyphs_.find(key);
    if (known == glyphs_.end()) {
        QGlyphRun run;
        const QRawFont raw = QRawFont::fromFont(painter_.font());
        const QList<quint32> indexes = raw.glyphIndexesForString(QString(character));
        if (raw.isValid() && indexes.size() == 1 && indexes[0] != 0) {
            run.setRawFont(raw);
            run.setGlyphIndexes(indexes);
            run.setPositions({QPointF(0, 0)});
        }
        known = glyphs_.insert(key, run);
    }
    return *known;
}

void PrinterSurface::printCharacters(const QList<BoxedCharacter>& characters) {
    // A preview marks each text on its own; a character the font lacks takes the fallback.
    const auto one = [this](const BoxedCharacter& c) { printText(c.xMm, c.yMm, QString(c.character)); };
    // With a watcher, each character must be seen as a text of its own; if the document cannot
    // open, printText returns for each character without drawing.
    if (textWatcher_ || !openDocument()) {
        std::for_each(characters.cbegin(), characters.cend(), one);
        return;
    }
    // A row of boxes is one run of glyphs, each at its own place: one text object on the page.
    const double dpi = printer_->resolution();
    QGlyphRun row;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const BoxedCharacter& c : characters) {
        const QGlyphRun& glyph = glyphOf(c.character);
        // The row takes the raw font of its first glyph. An empty glyph, or one from another raw
        // font, is drawn alone through printText.
        if (glyph.isEmpty() || (row.rawFont().isValid() && !(glyph.rawFont() == row.rawFont()))) {
            one(c);
            continue;
        }
        row.setRawFont(glyph.rawFont());
        indexes << glyph.glyphIndexes().first();
        positions << QPointF(MmToDevice(c.xMm, dpi), MmToDevice(c.yMm, dpi) + ascentPixels_);
    }
    if (indexes.isEmpty())
        return;
    row.setGlyphIndexes(indexes);
    row.setPositions(positions);
    // Positions are absolute device coordinates, so the whole run is drawn from the origin.
    painter_.drawGlyphRun(QPointF(0, 0), row);
}

void PrinterSurface::drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) {
    if (!openDocument())
        return;
    const double dpi = printer_->resolution();
    painter_.save();
    painter_.setPen(QPen(Qt::black, MmToDevice(0.15, dpi)));
    painter_.drawLine(QPointF(MmToDevice(x1Mm, dpi), MmToDevice(y1Mm, dpi)),
                      QPointF(MmToDevice(x2Mm, dpi), MmToDevice(y2Mm, dpi)));
    painter_.restore();
}

void PrinterSurface::newPage() {
    // On a document not yet open, this call first opens it, so the new page is the second page.
    if (openDocument()) {
        printer_->newPage();
        drawPageBackground();
    }
}

void PrinterSurface::drawPageBackground() {
    if (!pageBackground_)
        return;
    painter_.save();
    // The callback gets the painter and the resolution; the painter state is restored afterwards.
    pageBackground_(painter_, printer_->resolution());
    painter_.restore();
}

bool PrinterSurface::endDocument() {
    // The previous document's report is cleared and failed_ is reset, so the next document gets a
    // fresh try.
    failure_ = {};
    lastJobId_ = 0;
    lastJobWaiting_.clear();
    const bool failed = failed_;
    failed_ = false;
    // Nothing drawn and no failure counts as success, with no page and no job.
    if (!painter_.isActive() && !failed)
        return true;
    if (pdfOutput_) {
        const bool drawn = !failed && painter_.end();
        const WriteResult written =
            pdfOutput_->commit(drawn && PdfFileIsWhole(printer_->outputFileName()));
        if (written)
            return true;
        failure_ = {QStringLiteral("PDF ファイルを保存できませんでした。"), written.error};
        return false;
    }
    if (failed || !painter_.end()) {
        failure_ = {QStringLiteral("印刷データを作れませんでした。"), QString()};
        return false;
    }
    // A surface not bound to a printer by usePrinter has nothing to submit once its painter ends.
    if (!forPrinter_)
        return true;
    if (printerName_.isEmpty()) {
        failure_ = {QStringLiteral("プリンタが選ばれていません。"), QString()};
        return false;
    }
    // The spool file goes to the printer with the page size's key naming the paper; the job id and
    // waiting note are kept even when the job is refused.
    const SpoolResult spooled =
        SubmitPdfJob(printerName_, spoolFile_->fileName(), QStringLiteral("Sorano 送り状"),
                     printer_->pageLayout().pageSize().key());
    lastJobId_ = spooled.jobId;
    lastJobWaiting_ = spooled.waiting;
    if (spooled.accepted())
        return true;
    failure_ = {spooled.failure, spooled.detail};
    return false;
}

// CUPS takes a paper of any size (the job names it as "Custom.WxHmm"), and so does a PDF file:
// paper 256 is always accepted and stays 256, whatever standard size it happens to match.
void PrinterSurface::setPaperNumber(int number) {
    if (number == UserDefinedPaper) {
        // Paper 256 re-applies the current size as an exact custom size and marks it custom, so
        // paperNumber keeps reporting 256.
        const QSizeF size = printer_->pageLayout().pageSize().size(QPageSize::Millimeter);
        if (printer_->setPageSize(CustomPaper(size.width(), size.height())))
            customPaper_ = true;
        return;
    }
    const QPageSize::PageSizeId id = QPageSize::id(number);
    if (id == QPageSize::Custom)
        return; // no such paper: the driver keeps its own
    // A refused size leaves both the paper and the flag as they were.
    if (printer_->setPageSize(QPageSize(id)))
        customPaper_ = false;
}

int PrinterSurface::paperNumber() const {
    const int number = printer_->pageLayout().pageSize().windowsId();
    // A Windows id of 0 means the size has no standard id, which also reads as 256.
    return customPaper_ || number == 0 ? UserDefinedPaper : number;
}

void PrinterSurface::setPaperSizeTwips(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    if (printer_->setPageSize(CustomPaper(width / TwipsPerMm, height / TwipsPerMm)))
        customPaper_ = true;
}

QSize PrinterSurface::paperSizeTwips() const {
    const QSizeF mm = printer_->pageLayout().pageSize().size(QPageSize::Millimeter);
    return QSize(int(std::lround(mm.width() * TwipsPerMm)),
                 int(std::lround(mm.height() * TwipsPerMm)));
}

QList<DriverPaper> PrinterSurface::driverPapers() const {
    QList<DriverPaper> papers;
    // PDF output has no driver, so it offers no papers.
    if (printer_->outputFormat() != QPrinter::NativeFormat)
        return papers;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName_);
    for (const QPageSize& size : info.supportedPageSizes()) {
        const QSizeF mm = size.size(QPageSize::Millimeter);
        const int number = size.windowsId();
        // Sizes are in tenths of a millimetre, rounded, so A4's 210 x 297 mm becomes 2100 x 2970;
        // a size without a Windows id is given as 256.
        papers.append({number == 0 ? UserDefinedPaper : number, int(std::lround(mm.width() * 10)),
                       int(std::lround(mm.height() * 10))});
    }
    return papers;
}

} // namespace sorano
