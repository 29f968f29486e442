/*
 * Shows a print preview of a slip's content, with zoom, page turning, a proof PDF, 印刷 and 閉じる. The
 * preview widget draws on a high-resolution printer that the dialog owns. Each time the widget
 * asks for a repaint, PaintSlipPreview paints the pages, and its report is kept and summarised in
 * a label. 印刷 only accepts the dialog, and the caller prints. The label buff is held by reference,
 * so it must outlive the dialog.
 */
#include "editor/PreviewDialog.h"

#include "core/PrintSettings.h"
#include "core/SlipRecord.h"
#include "editor/ScreenStyle.h"
#include "editor/SlipForm.h"

#include <QHBoxLayout>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace sorano {

PreviewDialog::PreviewDialog(const PreviewContent& content, const LabelBuff& labelBuff,
                             QWidget* parent)
    : QDialog(parent), content_(content), labelBuff_(labelBuff),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("PreviewDialog"));
    setWindowTitle(QStringLiteral("印刷プレビュー"));
    resize(900, 640);

    preview_ = new QPrintPreviewWidget(printer_.get(), this);
    preview_->setObjectName(QStringLiteral("Preview"));
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        // Every repaint replaces the report, so report() gives the latest paint; marked counts the
        // places the label calls red-framed.
        report_ = PaintSlipPreview(*printer, content_, labelBuff_);
        markedLabel_->setText(
            report_.marked == 0
                ? QStringLiteral("枠からはみ出す文字はありません")
                : QStringLiteral("赤枠の%1か所: 枠の外に出るか、6ポイントより小さくなります")
                      .arg(report_.marked));
    });
    // The page label follows the widget's own changes, not just the turns made by the arrow
    // buttons.
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &PreviewDialog::showPage);

    // Makes a button in the 9 pt screen font and wires its click to the given lambda; the auto
    // parameter lets each call pass its own lambda type.
    const auto button = [this](const QString& caption, auto action) {
        auto* b = new QPushButton(caption, this);
        b->setFont(ScreenFont(9));
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    auto* tools = new QHBoxLayout;
    tools->addWidget(button(QStringLiteral("縮小"), [this] { preview_->zoomOut(); }));
    tools->addWidget(button(QStringLiteral("拡大"), [this] { preview_->zoomIn(); }));
    tools->addWidget(button(QStringLiteral("全体"), [this] { preview_->fitInView(); }));
    tools->addSpacing(16);
    tools->addWidget(button(QStringLiteral("◀ 前"), [this] {
        // The label is refreshed right after the turn, so it names the page that is now current.
        preview_->setCurrentPage(preview_->currentPage() - 1);
        showPage();
    }));
    pageLabel_ = new QLabel(this);
    pageLabel_->setFont(ScreenFont(9));
    tools->addWidget(pageLabel_);
    tools->addWidget(button(QStringLiteral("次 ▶"), [this] {
        preview_->setCurrentPage(preview_->currentPage() + 1);
        showPage();
    }));
    tools->addStretch();
    markedLabel_ = new QLabel(this);
    markedLabel_->setFont(ScreenFont(9));
    tools->addWidget(markedLabel_);

    auto* proof = button(QStringLiteral("校正用PDFに保存…"), [this] { saveProof(); });
    proof->setObjectName(QStringLiteral("PreviewProof"));
    auto* print = button(QStringLiteral("印刷"), [this] { accept(); });
    print->setObjectName(QStringLiteral("PreviewPrint"));
    auto* close = button(QStringLiteral("閉じる"), [this] { reject(); });
    close->setObjectName(QStringLiteral("PreviewClose"));
    auto* buttons = new QHBoxLayout;
    correctionLabel_ = new QLabel(CorrectionNotice(content_.correction), this);
    correctionLabel_->setFont(ScreenFont(9));
    buttons->addWidget(correctionLabel_);
    buttons->addStretch();
    buttons->addWidget(proof);
    buttons->addWidget(print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(preview_, 1);
    layout->addLayout(buttons);
    // The dialog opens with the whole page in view, and the zoom buttons work from there.
    preview_->fitInView();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::saveProof() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("校正用PDFに保存"),
                                                      QStringLiteral("校正.pdf"), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the save dialog was cancelled, so nothing is written.
    if (!path.isEmpty())
        saveProofTo(path);
}

bool PreviewDialog::saveProofTo(const QString& path) {
    // SaveProofPdf gives no value on success and a reason otherwise; the warning shows the reason
    // together with the path.
    if (const std::optional<QString> failure = SaveProofPdf(path, content_, labelBuff_)) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("%1 を書けませんでした。\n%2").arg(path, *failure));
        return false;
    }
    return true;
}

void PreviewDialog::showPage() {
    // Example: on the second of three pages the label reads "2 / 3 ページ".
    pageLabel_->setText(QStringLiteral("%1 / %2 ページ")
                            .arg(preview_->currentPage())
                            .arg(preview_->pageCount()));
}

} // namespace sorano
