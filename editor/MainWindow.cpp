#include "editor/MainWindow.h"

#include "assets/SlipArtwork.h"
#include "companions/PostcodeLink.h"
#include "companions/RemoteKeyMessage.h"
#include "companions/RemoteKeyServer.h"
#include "core/KindSelections.h"
#include "core/ProgramVersion.h"
#include "editor/FieldBox.h"
#include "editor/ImageButton.h"
#include "editor/SlipView.h"
#include "print/PageSetup.h"
#include "print/PrintFonts.h"
#include "print/PrinterSurface.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace sorano {

namespace {

const QColor WindowBackground(192, 255, 192);
const QColor BarColour(64, 64, 64);
const QColor BarText(192, 255, 192);
const QColor ShadowColour(0, 128, 128);

void Fill(QWidget* widget, const QColor& background, const QColor& text = Qt::black) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
}

QFont PixelFont(double points) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(int(points * 4 / 3 + 0.5));
    return font;
}

} // namespace

MainWindow::MainWindow(SlipWorkspace& workspace, Launcher& launcher, QWidget* parent)
    : QWidget(parent), workspace_(workspace), launcher_(launcher),
      remoteKeys_(std::make_unique<RemoteKeyServer>(WindowCaption)), labelBuff_(PrintFontName(0)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(WindowCaption);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Fill(this, WindowBackground);

    topBar_ = new QLabel(this);
    topBar_->setObjectName(QStringLiteral("LabelVVer"));
    topBar_->setGeometry(0, 0, 730, TopBarHeight);
    topBar_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topBar_->setFont(PixelFont(9));
    Fill(topBar_, BarColour, BarText);

    auto* copiesLabel = new QLabel(QStringLiteral("印刷枚数"), this);
    copiesLabel->setFont(PixelFont(9));
    QPalette palette = copiesLabel->palette();
    palette.setColor(QPalette::WindowText, BarText);
    copiesLabel->setPalette(palette);
    copiesLabel->setGeometry(200, 16, 57, 14);
    copiesLabel->setAlignment(Qt::AlignCenter);
    copiesBox_ = new QLineEdit(workspace_.settings.copies(), this);
    copiesBox_->setObjectName(QStringLiteral("TextM"));
    copiesBox_->setGeometry(208, 32, 41, 18);
    copiesBox_->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(copiesBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { workspace_.settings.setCopies(text); });
    connect(&workspace_.settings, &PrintSettings::changed, this, [this] {
        if (copiesBox_->text() != workspace_.settings.copies())
            copiesBox_->setText(workspace_.settings.copies());
    });

    shadow_ = new QWidget(this);
    Fill(shadow_, ShadowColour);
    slipView_ = new SlipView(workspace_.record, this);

    settingsPanel_ = new QWidget(this);
    settingsPanel_->setObjectName(QStringLiteral("PictureOption"));
    settingsPanel_->resize(449, 297);
    settingsPanel_->hide();
    libraryPanel_ = new QWidget(this);
    libraryPanel_->setObjectName(QStringLiteral("PictureMMM"));
    libraryPanel_->resize(305, 337);
    libraryPanel_->hide();

    connect(&workspace_.record, &SlipRecord::kindSelected, this, &MainWindow::onKindSelected);
    connect(&workspace_.settings, &PrintSettings::fontChosen, this, [this](int index) {
        ApplyFontChoice(index, labelBuff_);
        slipView_->setFieldFontFamily(PrintFontName(index));
    });
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::shutDownOnce);

    postcodeLink_ =
        std::make_unique<PostcodeLink>(workspace_.record, workspace_.dialogs, launcher_,
                                       workspace_.folders, [this](int field, bool caretAtEnd) {
                                           if (slipView_->focusField(field) && caretAtEnd)
                                               slipView_->box(field)->end(false);
                                       });
    for (int party = 0; party < 2; ++party) {
        connect(slipView_->postcodeImage(party), &ImageButton::released, this,
                [this, party](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) |
                                      (modifiers & Qt::ControlModifier ? 2 : 0) |
                                      (modifiers & Qt::AltModifier ? 4 : 0);
                    const int buttonMask = button == Qt::LeftButton    ? 1
                                           : button == Qt::RightButton ? 2
                                                                       : 4;
                    postcodeLink_->launchPostcodeSearch(party, shift, buttonMask);
                });
    }
    connect(remoteKeys_.get(), &RemoteKeyServer::textReceived, this,
            &MainWindow::dispatchRemoteKey);
}

void MainWindow::dispatchRemoteKey(const QString& text) {
    if (const auto key = ParseRemoteKey(text))
        postcodeLink_->handleWindowKey(key->keyCode, key->shift);
}

void MainWindow::installRemoteKeys() {
    remoteKeys_->listen();
}

void MainWindow::removeRemoteKeys() {
    remoteKeys_->close();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F9 && event->modifiers() == Qt::ShiftModifier) {
        postcodeLink_->handleWindowKey(120, 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

MainWindow::~MainWindow() = default;

PrinterSurface& MainWindow::printer() {
    const QString name = workspace_.settings.currentPrinter();
    if (!printer_)
        printer_ = PrinterSurface::ForPrinter(name);
    else
        printer_->usePrinter(name);
    labelBuff_.setResolution(printer_->resolutionDpi());
    return *printer_;
}

void MainWindow::onKindSelected(SlipKind kind) {
    libraryPanel_->hide();
    DeselectMarksWithoutPlace(workspace_.record, kind);
    slipView_->applySlipKind(kind);
    slipView_->focusField(0);
}

void MainWindow::prepareSlipPanels() {
    slipView_->prepareSlipPanels();
    onKindSelected(SlipKind::Standard);
}

void MainWindow::layOutWindow() {
    settingsPanel_->move(248, 56);
    slipView_->move((ClientWidth - SlipView::Width) / 2,
                    (ClientHeight + TopBarHeight - SlipView::Height) / 2);
    shadow_->setGeometry(slipView_->x() + 5, slipView_->y() + 5, SlipView::Width, SlipView::Height);
    shadow_->lower();
    topBar_->setFixedWidth(ClientWidth);
    topBar_->setText(VersionLabel());
}

void MainWindow::acquirePaperSize(bool interactive) {
    AcquirePaperSize(workspace_.settings, printer(), workspace_.dialogs, interactive);
}

void MainWindow::shutDownOnce() {
    if (shutDown_ || !session_)
        return;
    shutDown_ = true;
    session_->shutDown();
}

// When the window first shows, the focus is in field 0.
void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    QTimer::singleShot(0, this, [this] { slipView_->focusField(0); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    shutDownOnce();
    event->accept();
}

} // namespace sorano
