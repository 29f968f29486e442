#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace sorano {

// The settings panel's values: print offsets, print font, paper, the printer list with its
// chosen entry and the printer in use, and the "no automatic date" box. They travel with
// every slip file and the state file. Setters emit only on a real change.
class PrintSettings : public QObject {
    Q_OBJECT

public:
    enum Offset { Vertical = 0, Horizontal = 1 };
    enum Paper { PaperNumber = 0, PaperWidth = 1, PaperHeight = 2 };

    explicit PrintSettings(QObject* parent = nullptr) : QObject(parent) {}

    // The print offsets in millimetres, as the boxes hold them (read through NumericValue).
    const QString& offset(Offset which) const { return offsets_[which]; }
    void setOffset(Offset which, const QString& text);

    // The paper boxes: number, width and height in millimetres.
    const QString& paper(Paper which) const { return paper_[which]; }
    void setPaper(Paper which, const QString& text);

    // The chosen print font button, 0 or 1. Choosing one announces it with fontChosen.
    int fontIndex() const { return fontIndex_; }
    void chooseFont(int index);

    // The copies box of the top bar ("印刷枚数"); not stored in slip files.
    const QString& copies() const { return copies_; }
    void setCopies(const QString& text);

    // Takes over what a print run reads: the offsets, the paper boxes, the font and the copies
    // (the printer list stays as it is).
    void takePrintValues(const PrintSettings& from);

    // The "no automatic date at start-up" box: 0 unticked, 1 ticked, 2 greyed.
    int checkAutoDay() const { return checkAutoDay_; }
    // Values other than 0, 1 and 2 are refused: the box stays as it is.
    void setCheckAutoDay(int value);

    // The printer list: device names of the installed printers, in the platform's order.
    const QStringList& printers() const { return printers_; }
    void setPrinters(const QStringList& names);
    // The list's chosen entry, or -1.
    int printerEntry() const { return printerEntry_; }
    QString printerEntryName() const;
    // Makes entry `index` the list's choice and announces it with printerEntryChosen, as a
    // user's choice does, even when it was chosen already.
    void choosePrinterEntry(int index);

    // The device name of the printer that prints, empty when there is none.
    const QString& currentPrinter() const { return currentPrinter_; }
    void setCurrentPrinter(const QString& name);

signals:
    void changed();
    void fontChosen(int index);
    void printerEntryChosen(int index);

private:
    std::array<QString, 2> offsets_{QStringLiteral("0"), QStringLiteral("0")};
    std::array<QString, 3> paper_{QStringLiteral("256"), QStringLiteral("220"),
                                  QStringLiteral("127")};
    QString copies_ = QStringLiteral("1");
    int fontIndex_ = 0;
    int checkAutoDay_ = 0;
    QStringList printers_;
    int printerEntry_ = -1;
    QString currentPrinter_;
};

} // namespace sorano
