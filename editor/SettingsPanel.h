#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace sorano {

class ImageButton;
class PrintSettings;

// The settings panel: print offsets, print font, paper with the 取得 button and its progress
// bar, the printer list, and the "no automatic date" box, all bound to the print settings.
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

    // The paper search's progress, as a share of the driver's papers walked.
    void showProgress(double share);
    void hideProgress();

signals:
    void acquireRequested();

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
};

} // namespace sorano
