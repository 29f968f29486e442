#include "editor/MainWindow.h"

#include "assets/SlipArtwork.h"
#include "assets/ToolbarArtwork.h"
#include "companions/Companions.h"
#include "application/GroupPrint.h"
#include "companions/HandoffFiles.h"
#include "companions/PostcodeLink.h"
#include "companions/RemoteKeyMessage.h"
#include "companions/RemoteKeySender.h"
#include "companions/RemoteKeyServer.h"
#include "core/Launcher.h"
#include "core/NewSlip.h"
#include "core/ProgramSettings.h"
#include "core/ProgramVersion.h"
#include "editor/FieldBox.h"
#include "editor/HoverMask.h"
#include "editor/ImageButton.h"
#include "editor/LibraryPanel.h"
#include "editor/ScreenStyle.h"
#include "editor/SelectingLineEdit.h"
#include "editor/SettingsPanel.h"
#include "editor/SlipView.h"
#include "export/SlipTextExport.h"
#include "print/PageSetup.h"
#include "print/PrintFailureText.h"
#include "print/PrintFonts.h"
#include "print/PrintSlip.h"
#include "print/PrinterSurfaces.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTextStream>
#include <QTimer>

namespace sorano {

namespace {

const QColor WindowBackground(192, 255, 192);
const QColor BarColour(64, 64, 64);
const QColor BarText(192, 255, 192);
const QColor ShadowColour(0, 128, 128);

} // namespace

MainWindow::MainWindow(SlipWorkspace& workspace, Launcher& launcher, QWidget* parent)
    : QWidget(parent), workspace_(workspace), launcher_(launcher),
      remoteKeys_(std::make_unique<RemoteKeyServer>(WindowCaption)), library_(workspace, launcher),
      labelBuff_(PrintFontName(0)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(WindowCaption);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    FillBackground(this, WindowBackground);

    topBar_ = new QLabel(this);
    topBar_->setObjectName(QStringLiteral("LabelVVer"));
    topBar_->setGeometry(0, 0, 730, TopBarHeight);
    topBar_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    topBar_->setFont(ScreenFont(9));
    FillBackground(topBar_, BarColour, BarText);

    auto* copiesLabel = new QLabel(QStringLiteral("印刷枚数"), this);
    copiesLabel->setFont(ScreenFont(9));
    QPalette palette = copiesLabel->palette();
    palette.setColor(QPalette::WindowText, BarText);
    copiesLabel->setPalette(palette);
    copiesLabel->setGeometry(200, 16, 57, 14);
    copiesLabel->setAlignment(Qt::AlignCenter);
    copiesBox_ = new SelectingLineEdit(workspace_.settings.copies(), this);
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
    FillBackground(shadow_, ShadowColour);
    slipView_ = new SlipView(workspace_.record, this);

    settingsPanel_ = new SettingsPanel(workspace_.settings, this);
    settingsPanel_->hide();
    connect(settingsPanel_, &SettingsPanel::acquireRequested, this,
            [this] { acquirePaperSize(true); });
    libraryPanel_ = new LibraryPanel(library_, this);
    // Enter in the copies box prints.
    connect(copiesBox_, &QLineEdit::returnPressed, this, &MainWindow::printSlip);
    createImages();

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
                                               slipView_->box(field)->placeCaretAtEnd();
                                       });
    connect(remoteKeys_.get(), &RemoteKeyServer::textReceived, this,
            &MainWindow::dispatchRemoteKey);
}

void MainWindow::dispatchRemoteKey(const QString& text) {
    if (const auto key = ParseRemoteKey(text))
        postcodeLink_->handleWindowKey(key->keyCode, key->shift);
}

void MainWindow::installRemoteKeys() {
    if (!remoteKeys_->listen()) {
        QTextStream(stderr) << "sorano: companions cannot reach this window: "
                            << remoteKeys_->errorString() << '\n';
    }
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

void MainWindow::setPrinterSurfaces(PrinterSurfaces& printers) {
    printers_ = &printers;
}

PrintSurface& MainWindow::printer() {
    if (!printers_) {
        ownPrinters_ = std::make_unique<InstalledPrinterSurfaces>();
        printers_ = ownPrinters_.get();
    }
    PrintSurface& surface = printers_->forPrinter(workspace_.settings.currentPrinter());
    labelBuff_.setResolution(surface.resolutionDpi());
    return surface;
}

void MainWindow::onKindSelected(SlipKind kind) {
    libraryPanel_->hide();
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
    AcquirePaperSize(workspace_.settings, printer(), workspace_.dialogs, interactive,
                     [this](double share) { settingsPanel_->showProgress(share); });
    settingsPanel_->hideProgress();
}

namespace {

// The command images: number, place in their container, size, tooltip.
struct ImageSpec {
    int imageOp;
    int x, y, width, height;
    const char16_t* toolTip;
};

constexpr ImageSpec TopBarImages[] = {
    {8, 0, 16, 48, 48, u"新規"},
    {11, 48, 16, 48, 48, u"開く"},
    {12, 96, 16, 48, 48, u"保存"},
    {7, 144, 16, 48, 48, u"メモ帳：テキストファイル出力"},
    {2, 256, 16, 48, 48, u"印刷"},
    {6, 352, 16, 82, 48, u"納品書、請求書作成"},
    {1, 440, 16, 94, 48, u"お届け先の保存、呼び出し"},
    {3, 648, 16, 48, 48, u"Pipitworksホームページへアクセスします"},
    {4, 696, 16, 48, 48, u"説明書"},
    {0, 744, 16, 48, 48, u"設定"},
};

// The hover mask that serves an image: 1 settings panel, 2 slip, 3 library panel, 4 group
// printing bar, 0 the top bar.
int MaskFor(int imageOp) {
    switch (imageOp) {
    case 5:
        return 1;
    case 9:
    case 10:
        return 2;
    case 20:
        return 3;
    case 30:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void MainWindow::createImages() {
    for (const ImageSpec& spec : TopBarImages) {
        auto* image = new ImageButton(ToolbarImage(spec.imageOp, {spec.width, spec.height}),
                                      QString::fromUtf16(spec.toolTip), this);
        image->setObjectName(QStringLiteral("ImageOp%1").arg(spec.imageOp));
        image->move(spec.x, spec.y);
        images_.insert(spec.imageOp, image);
    }
    images_.insert(5, settingsPanel_->closeImage());
    images_.insert(20, libraryPanel_->closeImage());
    images_.insert(9, slipView_->postcodeImage(0));
    images_.insert(10, slipView_->postcodeImage(1));
    groupBar_ = new QWidget(this);
    groupBar_->setObjectName(QStringLiteral("PictureComR0"));
    groupBar_->setGeometry(0, 0, ClientWidth, TopBarHeight);
    groupBar_->setAutoFillBackground(true);
    FillBackground(groupBar_, BarColour, BarText);
    MakePanelTitle(QStringLiteral("　連続印刷（伝票内容同一）"), ClientWidth, groupBar_)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* start =
        new ImageButton(ToolbarImage(30, {48, 48}), QStringLiteral("連続印刷開始"), groupBar_);
    start->setObjectName(QStringLiteral("ImageOp30"));
    start->move(8, 16);
    images_.insert(30, start);
    groupBar_->hide();
    // Every image is in the table now, the group bar's too.
    for (auto it = images_.cbegin(); it != images_.cend(); ++it) {
        const int imageOp = it.key();
        connect(it.value(), &ImageButton::hovered, this, [this, imageOp] { highlight(imageOp); });
        connect(it.value(), &ImageButton::released, this,
                [this, imageOp](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                    runCommand(imageOp, button, modifiers);
                });
    }

    QWidget* containers[] = {this, settingsPanel_, slipView_, libraryPanel_, groupBar_};
    for (int i = 0; i < 5; ++i)
        hoverMasks_[static_cast<size_t>(i)] = new HoverMask(containers[i]);
    // Moving over these surfaces hides the highlight.
    setMouseTracking(true);
    for (QWidget* surface :
         {static_cast<QWidget*>(topBar_), static_cast<QWidget*>(slipView_),
          static_cast<QWidget*>(settingsPanel_), static_cast<QWidget*>(libraryPanel_)}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
    for (QLabel* title : findChildren<QLabel*>()) {
        if (title->height() == 48 && title->parentWidget() != this) {
            title->setMouseTracking(true);
            title->installEventFilter(this);
        }
    }
}

HoverMask* MainWindow::shownHoverMask() const {
    HoverMask* mask = hoverMasks_[static_cast<size_t>(hoverMaskIndex_)];
    return mask->isVisible() ? mask : nullptr;
}

void MainWindow::highlight(int imageOp) {
    hoverMaskIndex_ = MaskFor(imageOp);
    hoverMasks_[static_cast<size_t>(hoverMaskIndex_)]->cover(images_.value(imageOp));
}

void MainWindow::hideHoverMask() {
    hoverMasks_[static_cast<size_t>(hoverMaskIndex_)]->hide();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    hideHoverMask();
    QWidget::mouseMoveEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        hideHoverMask();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::toggleSettingsPanel(bool show) {
    settingsPanel_->setVisible(show);
    if (show)
        settingsPanel_->raise();
    slipView_->setEnabled(!show);
}

void MainWindow::printSlip() {
    PrintSurface& surface = printer();
    SetUpPrinter(workspace_.settings, surface);
    PrintSlip(workspace_.record, workspace_.settings, surface, labelBuff_,
              workspace_.folders.programFolder);
    if (!surface.endDocument()) {
        workspace_.dialogs.ask(Warning(
            WindowCaption,
            PrintFailureText(workspace_.settings.currentPrinter(), surface.lastFailure())));
    }
}

void MainWindow::startCompanion(int imageOp) {
    const bool addressBook = imageOp == 1;
    const WriteResult handedOff =
        addressBook ? WriteAddressBookHandoff(workspace_.record, workspace_.folders.dataFolder)
                    : WriteDeliveryNoteHandoff(workspace_.record, workspace_.folders.dataFolder);
    if (!handedOff) {
        workspace_.dialogs.ask(
            Warning(WindowCaption,
                    QStringLiteral("連携ソフトに渡すファイルを書き込めませんでした。\n%1\n%2")
                        .arg(workspace_.folders.dataFolder, handedOff.error)));
        return;
    }
    StartCompanion(addressBook ? Companion::Memora : Companion::Kivana,
                   workspace_.folders.programFolder, workspace_.dialogs, launcher_,
                   [](const QString& title, const QString& text) { SendRemoteKey(title, text); });
}

bool MainWindow::importFromAddressBook() {
    const ImportOutcome outcome = ImportFromAddressBook(workspace_, launcher_);
    if (outcome.kind == ImportOutcome::WrongVersion)
        return false;
    if (outcome.kind == ImportOutcome::Group) {
        group_ = outcome.group;
        applyGroupModeLayout();
    }
    return true;
}

void MainWindow::applyGroupModeLayout() {
    shadow_->hide();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    groupBar_->move(0, 0);
    groupBar_->show();
    groupBar_->raise();
    slipView_->enterGroupMode();
}

void MainWindow::printGroup() {
    if (!group_)
        return;
    QProgressDialog progress(QStringLiteral("連続印刷中…"), QStringLiteral("中止"), 0, 1, this);
    progress.setWindowTitle(WindowCaption);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    PrintSurface& surface = printer();
    const GroupPrintResult result =
        PrintGroup(workspace_.record, workspace_.settings, surface, labelBuff_,
                   workspace_.folders.programFolder, *group_, workspace_.dialogs,
                   [&progress](int printed, int marked) {
                       progress.setMaximum(std::max(1, marked));
                       progress.setValue(printed);
                       return !progress.wasCanceled();
                   });
    progress.reset();
    if (!result.delivered) {
        workspace_.dialogs.ask(Warning(
            WindowCaption, PrintFailureText(workspace_.settings.currentPrinter(),
                                            surface.lastFailure(), result.failedMember,
                                            result.printed)));
    }
}

void MainWindow::runCommand(int imageOp, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    hideHoverMask();
    switch (imageOp) {
    case 0:
        toggleSettingsPanel(!settingsPanel_->isVisible());
        break;
    case 5:
        toggleSettingsPanel(false);
        break;
    case 20:
        libraryPanel_->hide();
        break;
    case 1:
    case 6:
        startCompanion(imageOp);
        break;
    case 30:
        printGroup();
        break;
    case 2:
        printSlip();
        break;
    case 3:
        launcher_.openUrl(MakerPageAddress);
        break;
    case 4:
        launcher_.openUrl(workspace_.folders.programFolder + QStringLiteral("/sorano.htm"));
        break;
    case 7:
        ExportSlipText(workspace_.record, workspace_.dialogs, launcher_,
                       workspace_.folders.desktopFolder);
        break;
    case 8:
        NewSlip(workspace_.record);
        break;
    case 9:
    case 10: {
        const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) |
                          (modifiers & Qt::ControlModifier ? 2 : 0) |
                          (modifiers & Qt::AltModifier ? 4 : 0);
        const int buttonMask = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
        postcodeLink_->launchPostcodeSearch(imageOp - 9, shift, buttonMask);
        break;
    }
    case 11:
        libraryPanel_->openIn(SlipLibrary::Mode::Open);
        break;
    case 12:
        libraryPanel_->openIn(SlipLibrary::Mode::Save);
        break;
    default:
        break;
    }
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
