#pragma once

#include "editor/SlipPreview.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace sorano {

// The print preview: every page that printing would give, the form under the texts, with
// zoom, page turning, and 印刷 (accepts the dialog; the caller prints) and 閉じる.
class PreviewDialog : public QDialog {
    Q_OBJECT

public:
    PreviewDialog(const PreviewContent& content, const LabelBuff& labelBuff, QWidget* parent);
    ~PreviewDialog() override;

    QPrintPreviewWidget* previewWidget() const { return preview_; }
    const PreviewReport& report() const { return report_; }
    QLabel* correctionLabel() const { return correctionLabel_; }
    // Writes the proof PDF of what the preview shows; false, after saying why, when it cannot.
    bool saveProofTo(const QString& path);

private:
    void showPage();
    void saveProof();

    PreviewContent content_;
    const LabelBuff& labelBuff_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QLabel* markedLabel_ = nullptr;
    QLabel* correctionLabel_ = nullptr;
    PreviewReport report_;
};

} // namespace sorano
