#pragma once

#include <QList>
#include <QSize>
#include <QString>

namespace sorano {

// Why a document could not be delivered: in the user's words, and the system's own words
// (empty when it has none).
struct DeliveryFailure {
    QString reason;
    QString detail;
};

// The paper number of a paper of any size, given by its width and height.
inline constexpr int UserDefinedPaper = 256;

// One paper that the printer driver offers: its Windows paper number (256 for a size of its
// own) and its size in tenths of a millimetre.
struct DriverPaper {
    int number = 0;
    int widthTenthMm = 0;
    int heightTenthMm = 0;
};

// The printer that a slip is printed on: texts placed at millimetre positions from the
// top-left corner of the page's drawable area, without a background fill, one copy of each
// page; and the paper the printer is set to. The first text opens the document; settings stay
// in force from one document to the next.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual void setFontName(const QString& name) = 0;
    virtual QString fontName() const = 0;
    virtual void setFontSize(double points) = 0;
    virtual double fontSize() const = 0;
    // Draws `text` with its top-left corner at (xMm, yMm) on the current page.
    virtual void printText(double xMm, double yMm, const QString& text) = 0;
    // One character in each of a row of boxes (a postal code's, a telephone number's digits),
    // all in the font and size in force: the same as printText for each, which a surface may
    // draw at once.
    struct BoxedCharacter {
        double xMm;
        double yMm;
        QChar character;
    };
    virtual void printCharacters(const QList<BoxedCharacter>& characters) {
        for (const BoxedCharacter& c : characters)
            printText(c.xMm, c.yMm, QString(c.character));
    }
    // Draws a thin line between two points, for the alignment sheet.
    virtual void drawLine(double x1Mm, double y1Mm, double x2Mm, double y2Mm) = 0;
    // Later texts go onto a fresh page.
    virtual void newPage() = 0;
    // Sends the pages drawn since the document opened; a document with nothing drawn gives no
    // page. False when the pages could not be delivered; lastFailure() then says why.
    virtual bool endDocument() = 0;
    virtual DeliveryFailure lastFailure() const { return {}; }
    // True when every ended document becomes a print job of its own on a printer's queue, so
    // that a long run can be ended piece by piece and stopped at the first refused job.
    virtual bool spoolsJobs() const { return false; }
    // The spooler's number of the last document's job, 0 when there is none.
    virtual int lastJobId() const { return 0; }
    // When the last document was delivered but its job waits in the queue (a paused printer,
    // a held job): why, in the user's words; else empty.
    virtual QString lastJobWaiting() const { return {}; }

    // The paper: the driver's paper number (256 for a size given in twips). A number that the
    // driver refuses leaves the paper as it was; reading back tells what the driver took.
    virtual void setPaperNumber(int number) = 0;
    virtual int paperNumber() const = 0;
    // The size of paper 256, in twips; read back, the current paper's size.
    virtual void setPaperSizeTwips(int width, int height) = 0;
    virtual QSize paperSizeTwips() const = 0;
    // The papers the driver offers, in its own order.
    virtual QList<DriverPaper> driverPapers() const = 0;
    // The resolution at which texts are measured and placed.
    virtual double resolutionDpi() const = 0;
};

} // namespace sorano
