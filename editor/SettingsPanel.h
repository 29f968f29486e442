#pragma once

#include "core/PrinterCorrections.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sorano {

class ImageButton;
class PrintSettings;

// The settings panel: print offsets, print font, paper with the 取得 button and its progress
// bar, the printer list, and the "no automatic date" box, all bound to the print settings;
// below them the chosen printer's own correction with the alignment sheet, and the check
// before printing, which belong to the program's printer settings.
class SettingsPanel : public QWidget {
    Q_OBJECT

public:
    SettingsPanel(PrintSettings& settings, QWidget* parent);

    ImageButton* closeImage() const { return closeImage_; }
    QLineEdit* offsetBox(int which) const { return offsets_[which]; }
    QLineEdit* paperBox(int which) const { return paper_[which]; }
    QRadioButton* fontButton(int index) const { return fonts_[index]; }
    QComboBox* printerList() const { return printers_; }
    QPushButton* acquireButton() const { return acquire_; }
    QCheckBox* autoDayBox() const { return autoDay_; }
    QLineEdit* correctionBox(int which) const { return corrections_[which]; } // 0 x, 1 y
    QPushButton* alignmentSheetButton() const { return alignmentSheet_; }
    QCheckBox* checkBeforePrintingBox() const { return checkBeforePrinting_; }
    QLabel* storeLabel() const { return store_; }
    QPushButton* testStoreButton() const { return testStore_; }
    // Which store is in use: this PC's files, or a shop's server (whose connection can be tried).
    void showStore(const QString& description, bool server);

    // Shows the chosen printer's correction and whether slips are checked before printing.
    void showPrinterSettings(const PrinterCorrection& correction, bool checkBeforePrinting);

    // The paper search's progress, as a share of the driver's papers walked.
    void showProgress(double share);
    void hideProgress();

signals:
    void acquireRequested();
    void correctionEdited(sorano::PrinterCorrection correction);
    void alignmentSheetRequested();
    void checkBeforePrintingChosen(bool check);
    void storeTestRequested();

private:
    void refresh();

    PrintSettings& settings_;
    ImageButton* closeImage_ = nullptr;
    QLineEdit* offsets_[2]{};
    QLineEdit* paper_[3]{};
    QRadioButton* fonts_[2]{};
    QComboBox* printers_ = nullptr;
    QPushButton* acquire_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QCheckBox* autoDay_ = nullptr;
    QLineEdit* corrections_[2]{};
    QPushButton* alignmentSheet_ = nullptr;
    QCheckBox* checkBeforePrinting_ = nullptr;
    QLabel* store_ = nullptr;
    QPushButton* testStore_ = nullptr;
};

} // namespace sorano
