/*
 * Builds the settings panel at fixed positions and keeps it in two-way step with PrintSettings.
 * Each edit to the offsets, paper, font, printer or date box goes straight to the settings. The
 * settings' changed signal calls refresh, which writes their values back into the widgets. The
 * printer correction, the check-before-printing box and the acquire, alignment-sheet and
 * store-test buttons never touch the settings: they only emit signals for the owner, which fills
 * them back through showPrinterSettings, showStore and showProgress.
 */
#include "editor/SettingsPanel.h"

#include "assets/ToolbarArtwork.h"
#include "editor/ImageButton.h"
#include "editor/ScreenStyle.h"
#include "editor/SelectingLineEdit.h"
#include "print/PrintFonts.h"
#include "core/NumericValue.h"
#include "core/PrintSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace sorano {

namespace {

QGroupBox* Frame(const QString& title, const QRect& place, QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    frame->setGeometry(place);
    frame->setFont(ScreenFont(9));
    return frame;
}

// Only a position is given, so adjustSize sizes the label to its text.
QLabel* Label(const QString& text, int x, int y, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->setFont(ScreenFont(9));
    label->adjustSize();
    return label;
}

} // namespace

SettingsPanel::SettingsPanel(PrintSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
    setObjectName(QStringLiteral("PictureOption"));
    resize(449, 400);
    setAutoFillBackground(true);
    // The title bar spans 448 of the panel's 449 pixels, and the close image sits on it at x 400.
    MakePanelTitle(QStringLiteral("　設　定"), 448, this);
    closeImage_ = new ImageButton(ToolbarImage(5, {48, 48}), QStringLiteral("閉じる"), this);
    closeImage_->setObjectName(QStringLiteral("ImageOp5"));
    closeImage_->move(400, 0);

    auto* position = Frame(QStringLiteral("印刷位置調節(mm)"), {8, 56, 210, 76}, this);
    const QString offsetLabels[2] = {QStringLiteral("上へ(-)下へ(+)"),
                                     QStringLiteral("左へ(-)右へ(+)")};
    for (int i = 0; i < 2; ++i) {
        Label(offsetLabels[i], 10, 22 + i * 26, position);
        // The index doubles as the PrintSettings::Offset value, so 0 is the up/down offset and 1
        // the left/right one, as the labels say.
        offsets_[i] = new SelectingLineEdit(position);
        offsets_[i]->setObjectName(QStringLiteral("TextIchi%1").arg(i));
        offsets_[i]->setGeometry(130, 20 + i * 26, 60, 20);
        // textEdited fires only for the user's typing, not for refresh's setText, so a refresh
        // never writes back into the settings.
        connect(offsets_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            settings_.setOffset(static_cast<PrintSettings::Offset>(i), text);
        });
    }

    auto* typeface = Frame(QStringLiteral("書体"), {226, 56, 214, 76}, this);
    for (int i = 0; i < 2; ++i) {
        fonts_[i] = new QRadioButton(typeface);
        fonts_[i]->setObjectName(QStringLiteral("OptionFont%1").arg(i));
        fonts_[i]->setFont(ScreenFont(9, PrintFontName(i)));
        fonts_[i]->setText(fonts_[i]->font().family()); // each shows the name of its own font
        fonts_[i]->move(10, 20 + i * 26);
        fonts_[i]->adjustSize();
        // clicked, unlike toggled, is not emitted by refresh's setChecked, so showing the font
        // never chooses it again.
        connect(fonts_[i], &QRadioButton::clicked, this, [this, i] { settings_.chooseFont(i); });
    }

    auto* paper = Frame(QStringLiteral("プリンタ用紙設定"), {8, 136, 432, 84}, this);
    const QString paperLabels[3] = {QStringLiteral("PS="), QStringLiteral("W="),
                                    QStringLiteral("H=")};
    for (int i = 0; i < 3; ++i) {
        Label(paperLabels[i], 10 + i * 100, 22, paper);
        paper_[i] = new QLineEdit(paper);
        paper_[i]->setObjectName(QStringLiteral("TextPS%1").arg(i));
        paper_[i]->setGeometry(36 + i * 100, 20, 56, 20);
        QPalette palette = paper_[i]->palette();
        // The paper boxes take the button colour as their base but stay editable, each feeding
        // setPaper with its index as the Paper value.
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        paper_[i]->setPalette(palette);
        connect(paper_[i], &QLineEdit::textEdited, this, [this, i](const QString& text) {
            settings_.setPaper(static_cast<PrintSettings::Paper>(i), text);
        });
    }
    acquire_ = new QPushButton(QStringLiteral("取得"), paper);
    acquire_->setObjectName(QStringLiteral("CommandPS"));
    acquire_->setGeometry(340, 16, 80, 26);
    connect(acquire_, &QPushButton::clicked, this, &SettingsPanel::acquireRequested);
    auto* note = new QLabel(
        QStringLiteral(
            "この項目はプリンタがうまく紙送りしない、排紙しない、続けて2、3枚空白で排紙さ"
            "れる場合などに[取得]ボタンをクリックして下さい"),
        paper);
    note->setWordWrap(true);
    note->setGeometry(10, 44, 412, 36);
    note->setFont(ScreenFont(8));
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);
    // The bar lies over the top of the red note and stays hidden until showProgress. Its range of
    // 0 to 1000 gives steps of a tenth of a percent.
    progress_ = new QProgressBar(paper);
    progress_->setGeometry(10, 44, 412, 12);
    progress_->setTextVisible(false);
    progress_->setRange(0, 1000);
    progress_->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: #000080; }"));
    progress_->hide();

    auto* printer = Frame(QStringLiteral("プリンタの選択"), {8, 224, 432, 48}, this);
    Label(QStringLiteral("このソフトで使用するプリンタを選択して下さい"), 10, 22, printer);
    printers_ = new QComboBox(printer);
    printers_->setObjectName(QStringLiteral("ComboPrinter"));
    printers_->setGeometry(250, 18, 172, 24);
    // activated fires only on the user's choice, so refresh's setCurrentIndex does not call
    // choosePrinterEntry.
    connect(printers_, &QComboBox::activated, this,
            [this](int index) { settings_.choosePrinterEntry(index); });

    autoDay_ = new QCheckBox(QStringLiteral("起動時に日付を自動入力しない"), this);
    autoDay_->setObjectName(QStringLiteral("CheckAutoDay"));
    autoDay_->setGeometry(12, 274, 300, 20);
    autoDay_->setFont(ScreenFont(9));
    connect(autoDay_, &QCheckBox::clicked, this,
            [this](bool ticked) { settings_.setCheckAutoDay(ticked ? 1 : 0); });

    auto* correction =
        Frame(QStringLiteral("このプリンタの補正(mm)　補正なしで刷った位置合わせ用紙のずれを入力"), {8, 298, 432, 48}, this);
    const QString correctionLabels[2] = {QStringLiteral("右へ(+)"), QStringLiteral("下へ(+)")};
    for (int i = 0; i < 2; ++i) {
        Label(correctionLabels[i], 10 + i * 120, 22, correction);
        corrections_[i] = new SelectingLineEdit(correction);
        corrections_[i]->setObjectName(QStringLiteral("TextCorrection%1").arg(i));
        corrections_[i]->setGeometry(62 + i * 120, 20, 50, 20);
        // Input methods are off in these boxes, so typed characters go straight in without
        // composition.
        corrections_[i]->setAttribute(Qt::WA_InputMethodEnabled, false);
        // Leaving either box reports the whole correction, x then y, with each box read through
        // NumericValue.
        connect(corrections_[i], &QLineEdit::editingFinished, this, [this] {
            emit correctionEdited({NumericValue(corrections_[0]->text()),
                                   NumericValue(corrections_[1]->text())});
        });
    }
    alignmentSheet_ = new QPushButton(QStringLiteral("位置合わせ用紙を印刷"), correction);
    alignmentSheet_->setObjectName(QStringLiteral("CommandAlignmentSheet"));
    alignmentSheet_->setGeometry(262, 16, 160, 26);
    connect(alignmentSheet_, &QPushButton::clicked, this, &SettingsPanel::alignmentSheetRequested);

    checkBeforePrinting_ = new QCheckBox(QStringLiteral("印刷の前に伝票の内容を確かめる"), this);
    checkBeforePrinting_->setObjectName(QStringLiteral("CheckBeforePrinting"));
    checkBeforePrinting_->setGeometry(12, 348, 300, 20);
    checkBeforePrinting_->setFont(ScreenFont(9));
    connect(checkBeforePrinting_, &QCheckBox::clicked, this,
            &SettingsPanel::checkBeforePrintingChosen);

    // Where the address book, the journal and the delivery notes are kept.
    store_ = new QLabel(this);
    store_->setObjectName(QStringLiteral("LabelStore"));
    store_->setGeometry(12, 372, 300, 22);
    store_->setFont(ScreenFont(9));
    testStore_ = new QPushButton(QStringLiteral("接続を試す"), this);
    testStore_->setObjectName(QStringLiteral("CommandTestStore"));
    testStore_->setGeometry(340, 370, 100, 26);
    connect(testStore_, &QPushButton::clicked, this, &SettingsPanel::storeTestRequested);

    // Connected before the first refresh, so later changes to the settings reach the panel; the
    // refresh then fills the widgets with the current values.
    connect(&settings_, &PrintSettings::changed, this, &SettingsPanel::refresh);
    refresh();
}

void SettingsPanel::showStore(const QString& description, bool server) {
    store_->setText(description);
    // The test button is enabled only for a server store.
    testStore_->setEnabled(server);
}

void SettingsPanel::refresh() {
    for (int i = 0; i < 2; ++i) {
        const QString& text = settings_.offset(static_cast<PrintSettings::Offset>(i));
        // Text is set only when it differs, so a box being typed into keeps its caret and
        // selection when its own edit raises changed.
        if (offsets_[i]->text() != text)
            offsets_[i]->setText(text);
        fonts_[i]->setChecked(settings_.fontIndex() == i);
    }
    for (int i = 0; i < 3; ++i) {
        const QString& text = settings_.paper(static_cast<PrintSettings::Paper>(i));
        if (paper_[i]->text() != text)
            paper_[i]->setText(text);
    }
    QStringList listed;
    for (int i = 0; i < printers_->count(); ++i)
        listed << printers_->itemText(i);
    // The list is rebuilt only when the names differ, so a refresh does not clear and refill an
    // unchanged list.
    if (listed != settings_.printers()) {
        printers_->clear();
        printers_->addItems(settings_.printers());
    }
    printers_->setCurrentIndex(settings_.printerEntry());
    autoDay_->setCheckState(settings_.checkAutoDay() == 2   ? Qt::PartiallyChecked
                            : settings_.checkAutoDay() == 1 ? Qt::Checked
                                                            : Qt::Unchecked);
}

void SettingsPanel::showPrinterSettings(const PrinterCorrection& correction,
                                        bool checkBeforePrinting) {
    const double values[2] = {correction.xMm, correction.yMm};
    for (int i = 0; i < 2; ++i)
        corrections_[i]->setText(QString::number(values[i], 'g', 4));
    checkBeforePrinting_->setChecked(checkBeforePrinting);
}

void SettingsPanel::showProgress(double share) {
    progress_->show();
    // The share runs from 0 to 1 and is truncated onto the bar's 0 to 1000: 0.4567 gives 456.
    progress_->setValue(int(share * 1000));
}

void SettingsPanel::hideProgress() {
    // Only hides the bar; the next showProgress sets a fresh value before it shows again.
    progress_->hide();
}

} // namespace sorano
