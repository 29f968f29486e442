/*
 * Builds and runs the program's main window: a fixed-size surface with a top bar of command
 * images, a copies box, the slip view over an offset shadow, and settings and library panels that
 * open over the slip. Every command is keyed by an ImageCommand number, which ties together the
 * image table, the command table, the keyboard shortcuts and the hover-mask choice. A mouse
 * release on an image, a shortcut or a direct call all reach runCommand, which looks the number up
 * in commands_. Printing, corrections and the journal go through the PrintController member.
 * Start-up and shutdown steps come from the Session through the SessionHost overrides, and
 * shutDownOnce keeps shutdown to a single run.
 */
#include "editor/MainWindow.h"

#include "storage/ServerDatabase.h"
#include "storage/ServerSettings.h"

#include "assets/ProgramIcon.h"
#include "assets/SlipArtwork.h"
#include "assets/ToolbarArtwork.h"
#include "application/PrintedSlip.h"
#include "companions/Companions.h"
#include "companions/HandoffFiles.h"
#include "companions/PostcodeLink.h"
#include "companions/RemoteKeyMessage.h"
#include "companions/RemoteKeySender.h"
#include "companions/RemoteKeyServer.h"
#include "core/Launcher.h"
#include "core/NewSlip.h"
#include "core/ProgramSettings.h"
#include "core/ProgramVersion.h"
#include "documents/SlipFile.h"
#include "editor/FieldBox.h"
#include "editor/HoverMask.h"
#include "editor/ImageCommand.h"
#include "editor/ImageButton.h"
#include "editor/HistoryDialog.h"
#include "editor/LibraryPanel.h"
#include "editor/ManualWindow.h"
#include "editor/PreviewDialog.h"
#include "editor/ScreenStyle.h"
#include "editor/SelectingLineEdit.h"
#include "editor/SettingsPanel.h"
#include "editor/SlipView.h"
#include "export/SlipTextExport.h"
#include "print/PageSetup.h"
#include "print/PrintFonts.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTextStream>
#include <QTimer>

namespace sorano {

MainWindow::MainWindow(SlipWorkspace& workspace, Launcher& launcher, QWidget* parent)
    : QWidget(parent), workspace_(workspace), launcher_(launcher),
      remoteKeys_(std::make_unique<RemoteKeyServer>(WindowCaption)), library_(workspace, launcher),
      printing_(workspace) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(WindowCaption);
    setWindowIcon(QIcon(QPixmap::fromImage(DrawProgramIcon(256))));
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
    // Starts with the stored copies value; textEdited fires only on the user's typing, not on
    // setText, so writing the settings here cannot loop back through the changed handler below.
    copiesBox_ = new SelectingLineEdit(workspace_.settings.copies(), this);
    copiesBox_->setObjectName(QStringLiteral("TextM"));
    copiesBox_->setGeometry(208, 32, 41, 18);
    // Keystrokes go straight into the box rather than through an input method.
    copiesBox_->setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(copiesBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { workspace_.settings.setCopies(text); });
    connect(&workspace_.settings, &PrintSettings::changed, this, [this] {
        // The text is replaced only when it differs, so an edit that the settings took unchanged
        // leaves the box and its caret alone.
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
    connect(settingsPanel_, &SettingsPanel::correctionEdited, this,
            [this](PrinterCorrection correction) {
                // The correction is stored under the printer chosen at the moment of the edit.
                const QString printer = workspace_.settings.currentPrinter();
                const WriteResult kept = printing_.corrections().set(printer, correction);
                // A failed write only warns; the panel is refreshed either way, so it shows what
                // is actually stored.
                if (!kept)
                    workspace_.dialogs.ask(Warning(
                        WindowCaption, QStringLiteral("補正を保存できませんでした。\n%1").arg(kept.error)));
                showPrinterSettings();
            });
    connect(settingsPanel_, &SettingsPanel::alignmentSheetRequested, this,
            [this] { printing_.printAlignmentSheet(); });
    connect(settingsPanel_, &SettingsPanel::storeTestRequested, this, [this] {
        QString problem;
        // The reachability test runs only when the settings were read; whichever step fails leaves
        // its message in `problem` for the warning.
        const std::optional<ServerSettings> server = ReadServerSettings(workspace_.folders.dataFolder, &problem);
        if (server && ServerDatabase::Reachable(*server, &problem))
            workspace_.dialogs.ask({MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok, WindowCaption,
                                    QStringLiteral("サーバー %1 に接続できました。").arg(server->description())});
        else
            workspace_.dialogs.ask(Warning(WindowCaption, problem));
    });
    connect(settingsPanel_, &SettingsPanel::checkBeforePrintingChosen, this, [this](bool check) {
        // A failure here also only warns, and the panel is then redrawn from the stored values.
        const WriteResult kept = printing_.corrections().setCheckBeforePrinting(check);
        if (!kept)
            workspace_.dialogs.ask(Warning(
                WindowCaption, QStringLiteral("設定を保存できませんでした。\n%1").arg(kept.error)));
        showPrinterSettings();
    });
    // A second handler on the same signal: the printer panel follows printer changes only while it
    // is open.
    connect(&workspace_.settings, &PrintSettings::changed, this, [this] {
        if (settingsPanel_->isVisible())
            showPrinterSettings();
    });
    libraryPanel_ = new LibraryPanel(library_, this);
    // Enter in the copies box prints.
    connect(copiesBox_, &QLineEdit::returnPressed, this, &MainWindow::printSlip);
    // The order matters: createImages takes the close and postcode images from the panels and slip
    // view built above, and createShortcuts appends key names to tooltips of images that
    // createImages has put in the table.
    createImages();
    createCommands();
    createShortcuts();

    connect(&workspace_.record, &SlipRecord::kindSelected, this, &MainWindow::onKindSelected);
    // A font choice changes both the print-side text measurer and the on-screen field font, so the
    // two measure and show text alike.
    connect(&workspace_.settings, &PrintSettings::fontChosen, this, [this](int index) {
        ApplyFontChoice(index, printing_.labelBuff());
        slipView_->setFieldFontFamily(PrintFontName(index));
    });
    // Quitting the application without the close box still runs shutdown; shutDownOnce skips the
    // second call when both happen.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &MainWindow::shutDownOnce);

    postcodeLink_ =
        std::make_unique<PostcodeLink>(workspace_.record, workspace_.dialogs, launcher_,
                                       workspace_.folders, [this](int field, bool caretAtEnd) {
                                           // The caret moves to the end only when the field really
                                           // took the focus.
                                           if (slipView_->focusField(field) && caretAtEnd)
                                               slipView_->box(field)->placeCaretAtEnd();
                                       });
    connect(remoteKeys_.get(), &RemoteKeyServer::textReceived, this,
            &MainWindow::dispatchRemoteKey);
}

void MainWindow::dispatchRemoteKey(const QString& text) {
    // A message that does not parse is dropped without any reply.
    if (const auto key = ParseRemoteKey(text))
        postcodeLink_->handleWindowKey(key->keyCode, key->shift);
}

void MainWindow::installRemoteKeys() {
    // A failed listen is only logged to stderr; the window goes on without remote keys.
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
        // Shift+F9 is handed to the postcode link as the fixed pair (120, 1), and the event stops
        // here without reaching the base class.
        postcodeLink_->handleWindowKey(120, 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

MainWindow::~MainWindow() = default;

void MainWindow::onKindSelected(SlipKind kind) {
    // Any kind change closes the library panel, reshapes the slip for the kind and puts the focus
    // in field 0.
    libraryPanel_->hide();
    slipView_->applySlipKind(kind);
    slipView_->focusField(0);
}

void MainWindow::prepareSlipPanels() {
    slipView_->prepareSlipPanels();
    // After the panels are prepared the slip always starts as the standard kind.
    onKindSelected(SlipKind::Standard);
}

void MainWindow::layOutWindow() {
    settingsPanel_->move(248, 56);
    // The slip is centred horizontally and centred vertically in the area under the top bar: with
    // the height of 546 and the bar of 64, the centre line lies at (546 + 64) / 2 = 305, so the
    // top is 305 minus half the slip height.
    slipView_->move((ClientWidth - SlipView::Width) / 2,
                    (ClientHeight + TopBarHeight - SlipView::Height) / 2);
    // The shadow is the slip's size, offset 5 pixels right and down, and lowered so the slip
    // covers all of it but that edge.
    shadow_->setGeometry(slipView_->x() + 5, slipView_->y() + 5, SlipView::Width, SlipView::Height);
    shadow_->lower();
    // The bar was first made 730 wide; here it takes the full window width before the version text
    // goes in.
    topBar_->setFixedWidth(ClientWidth);
    topBar_->setText(VersionLabel());
}

void MainWindow::acquirePaperSize(bool interactive) {
    // The panel's progress follows the share reported while the size is taken and is hidden once
    // the call returns, whatever the outcome.
    printing_.acquirePaperSize(interactive,
                               [this](double share) { settingsPanel_->showProgress(share); });
    settingsPanel_->hideProgress();
}

namespace {

// The command images: number, place in their container, size, tooltip.
struct ImageSpec {
    // The ImageCommand number, used as the key in both images_ and commands_.
    int imageOp;
    // Position in the top bar and image size; the size is also passed to ToolbarImage to draw the
    // picture.
    int x, y, width, height;
    const char16_t* toolTip;
};

using namespace ImageCommand;

// The images that live directly on the window's top bar; images owned by panels or the group bar
// are added to the table separately in createImages.
constexpr ImageSpec TopBarImages[] = {
    {StartNewSlip, 0, 16, 48, 48, u"新規"},
    {OpenFromLibrary, 48, 16, 48, 48, u"開く"},
    {SaveToLibrary, 96, 16, 48, 48, u"保存"},
    {TextExport, 144, 16, 48, 48, u"メモ帳：テキストファイル出力"},
    {Print, 256, 16, 48, 48, u"印刷"},
    {Preview, 304, 16, 48, 48, u"印刷プレビュー"},
    {History, 590, 16, 48, 48, u"印刷履歴"},
    {DeliveryNote, 352, 16, 82, 48, u"納品書、請求書作成"},
    {AddressBook, 440, 16, 94, 48, u"お届け先の保存、呼び出し"},
    {MakerPage, 648, 16, 48, 48, u"Pipitworksホームページへアクセスします"},
    {Manual, 696, 16, 48, 48, u"説明書"},
    {Settings, 744, 16, 48, 48, u"設定"},
};

// The keyboard's way to the commands: each shortcut runs its image's command, from wherever
// the focus is in the window.
struct CommandShortcut {
    int imageOp;
    QKeyCombination keys;
};

// Each entry runs through runShortcut, which lets Ctrl+P and Ctrl+L pick a different command
// depending on the window's state.
constexpr CommandShortcut CommandShortcuts[] = {
    {Print, Qt::CTRL | Qt::Key_P},
    {Preview, Qt::CTRL | Qt::SHIFT | Qt::Key_P},
    {StartNewSlip, Qt::CTRL | Qt::Key_N},
    {OpenFromLibrary, Qt::CTRL | Qt::Key_O},
    {SaveToLibrary, Qt::CTRL | Qt::Key_S},
    {CloseLibrary, Qt::CTRL | Qt::Key_L}, // the library panel, open or closed
    {History, Qt::CTRL | Qt::Key_H},
    {Settings, Qt::CTRL | Qt::Key_Comma},
};

// The hover mask that serves an image: 1 settings panel, 2 slip, 3 library panel, 4 group
// printing bar, 0 the top bar.
int MaskFor(int imageOp) {
    // The returned number indexes hoverMasks_, and createImages builds the masks from its
    // containers in that same order: the window, settings panel, slip view, library panel, group
    // bar.
    switch (imageOp) {
    case CloseSettings:
        return 1;
    case RecipientPostcode:
    case SenderPostcode:
        return 2;
    case CloseLibrary:
        return 3;
    case StartGroupPrint:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void MainWindow::createImages() {
    // Each top-bar image gets an object name from its number so it can be found by name, and goes
    // into the table under that number.
    for (const ImageSpec& spec : TopBarImages) {
        auto* image = new ImageButton(ToolbarImage(spec.imageOp, {spec.width, spec.height}),
                                      QString::fromUtf16(spec.toolTip), this);
        image->setObjectName(QStringLiteral("ImageOp%1").arg(spec.imageOp));
        image->move(spec.x, spec.y);
        images_.insert(spec.imageOp, image);
    }
    // Images owned by other widgets join the same table, so hovering and command dispatch treat
    // them like the top-bar images.
    images_.insert(CloseSettings, settingsPanel_->closeImage());
    images_.insert(CloseLibrary, libraryPanel_->closeImage());
    images_.insert(RecipientPostcode, slipView_->postcodeImage(0));
    images_.insert(SenderPostcode, slipView_->postcodeImage(1));
    // The group bar covers exactly the top bar's rectangle and stays hidden until
    // applyGroupModeLayout shows it over the top bar.
    groupBar_ = new QWidget(this);
    groupBar_->setObjectName(QStringLiteral("PictureComR0"));
    groupBar_->setGeometry(0, 0, ClientWidth, TopBarHeight);
    groupBar_->setAutoFillBackground(true);
    FillBackground(groupBar_, BarColour, BarText);
    MakePanelTitle(QStringLiteral("　連続印刷（伝票内容同一）"), ClientWidth, groupBar_)
        ->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* start =
        new ImageButton(ToolbarImage(StartGroupPrint, {48, 48}), QStringLiteral("連続印刷開始"),
                        groupBar_);
    start->setObjectName(QStringLiteral("ImageOp%1").arg(StartGroupPrint));
    start->move(8, 16);
    images_.insert(StartGroupPrint, start);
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

    // This order must match the numbers MaskFor returns; a mismatch would draw a highlight in the
    // wrong container.
    QWidget* containers[] = {this, settingsPanel_, slipView_, libraryPanel_, groupBar_};
    for (int i = 0; i < 5; ++i)
        hoverMasks_[static_cast<size_t>(i)] = new HoverMask(containers[i]);
    // Moving over these surfaces hides the highlight.
    setMouseTracking(true);
    // Mouse tracking makes plain moves arrive without a pressed button, so the event filter can
    // hide the highlight as soon as the pointer leaves an image.
    for (QWidget* surface :
         {static_cast<QWidget*>(topBar_), static_cast<QWidget*>(slipView_),
          static_cast<QWidget*>(settingsPanel_), static_cast<QWidget*>(libraryPanel_)}) {
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }
    // The panels' title bars, which are plain labels: the command images on them are labels
    // too, but they keep their own mouse moves.
    for (QLabel* title : findChildren<QLabel*>()) {
        // Only 48-high labels inside panels are taken as title bars; labels directly on the window
        // and the command images themselves are skipped.
        if (title->height() == 48 && title->parentWidget() != this &&
            !qobject_cast<ImageButton*>(title)) {
            title->setMouseTracking(true);
            title->installEventFilter(this);
        }
    }
}

HoverMask* MainWindow::shownHoverMask() const {
    // Only the mask at the current index is checked, the one highlight or hide last touched.
    HoverMask* mask = hoverMasks_[static_cast<size_t>(hoverMaskIndex_)];
    return mask->isVisible() ? mask : nullptr;
}

void MainWindow::highlight(int imageOp) {
    hoverMaskIndex_ = MaskFor(imageOp);
    // The mask's container is chosen from the image's number before the mask is placed over that
    // image.
    hoverMasks_[static_cast<size_t>(hoverMaskIndex_)]->cover(images_.value(imageOp));
}

void MainWindow::hideHoverMask() {
    hoverMasks_[static_cast<size_t>(hoverMaskIndex_)]->hide();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
    hideHoverMask();
    QWidget::mouseMoveEvent(event);
}

// The filter only observes moves and never consumes an event, so the watched widgets still get all
// their input.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        hideHoverMask();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::showPrinterSettings() {
    const PrinterCorrections stored = printing_.corrections();
    settingsPanel_->showPrinterSettings(stored.of(workspace_.settings.currentPrinter()),
                                        stored.checkBeforePrinting());
}

void MainWindow::toggleSettingsPanel(bool show) {
    if (show) {
        showPrinterSettings();
        QString problem;
        const std::optional<ServerSettings> server = ReadServerSettings(workspace_.folders.dataFolder, &problem);
        // Three cases: a readable server file shows its description, no file and no problem shows
        // local files, and any problem shows that database.ini is wrong; the flag is false only in
        // the local-files case.
        settingsPanel_->showStore(server    ? QStringLiteral("共有データベース: %1").arg(server->description())
                                  : problem.isEmpty() ? QStringLiteral("データ: この PC のファイル")
                                                      : QStringLiteral("database.ini に誤りがあります"),
                                  server.has_value() || !problem.isEmpty());
    }
    settingsPanel_->setVisible(show);
    if (show)
        settingsPanel_->raise();
    // The slip cannot be edited while the settings panel lies over it.
    slipView_->setEnabled(!show);
}

void MainWindow::printSlip() {
    const PrintController::SlipPrint print = printing_.printSlip();
    // A negative field means nothing needs mending; otherwise the focus goes to the field that
    // stopped the print.
    if (print.fieldToMend >= 0)
        slipView_->focusField(print.fieldToMend);
}

void MainWindow::startCompanion(int imageOp) {
    const bool addressBook = imageOp == ImageCommand::AddressBook;
    // The hand-off file is written before the companion starts; if writing fails, the warning
    // shows the data folder and the error, and nothing is launched.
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
    // The companion is given a sender for remote key messages to address by window title.
    StartCompanion(addressBook ? Companion::Memora : Companion::Kivana,
                   workspace_.folders.programFolder, workspace_.dialogs, launcher_,
                   [](const QString& title, const QString& text) { SendRemoteKey(title, text); });
}

bool MainWindow::importFromAddressBook() {
    const ImportOutcome outcome = ImportFromAddressBook(workspace_, launcher_);
    // Only the wrong-version outcome reports failure; any other outcome counts as handled, and
    // only a group switches the window's arrangement.
    if (outcome.kind == ImportOutcome::WrongVersion)
        return false;
    if (outcome.kind == ImportOutcome::Group) {
        group_ = outcome.group;
        applyGroupModeLayout();
    }
    return true;
}

void MainWindow::receiveCommandLine(const QString& argument) {
    // The window is brought forward for any argument; only "papp5" also imports.
    showNormal();
    raise();
    activateWindow();
    if (argument == QStringLiteral("papp5"))
        importFromAddressBook();
}

// The group arrangement hides the shadow, repaints the window in the palette's button colour and
// lays the group bar over the top bar; nothing in the window turns it back.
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

bool MainWindow::loadPrintedSlip(const JournalEntry& row) {
    // The question appears only when the slip holds parcel input; its default is No, and any
    // answer but Yes leaves the slip untouched.
    if (HoldsParcelInput(workspace_.record) &&
        workspace_.dialogs.ask({MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No,
                                WindowCaption,
                                QStringLiteral("入力中の送り状を、印刷履歴の送り状で置き換えますか？\n"
                                               "入力中の内容は消えます。")}) != MessageAnswer::Yes)
        return false;
    QString error;
    // On a failed restore the warning shows the error text the restore filled in.
    if (!RestorePrintedSlip(printing_.journal(), row, workspace_, error)) {
        workspace_.dialogs.ask(Warning(
            WindowCaption, QStringLiteral("印刷した送り状を読み込めませんでした。\n%1").arg(error)));
        return false;
    }
    return true;
}

bool MainWindow::reprintPrintedSlip(const JournalEntry& row) {
    return printing_.reprint(row);
}

void MainWindow::showHistory() {
    HistoryDialog history(printing_.journal(), this);
    // The lambdas hold a reference to the stack dialog; they can only run during exec, and the
    // connections end when the dialog is destroyed.
    connect(&history, &HistoryDialog::openRequested, this, [this, &history](const JournalEntry& row) {
        if (loadPrintedSlip(row))
            history.accept();
    });
    // A reprint prints the row as it printed; the slip in the window stays as it is.
    connect(&history, &HistoryDialog::reprintRequested, this,
            [this, &history](const JournalEntry& row) {
                reprintPrintedSlip(row);
                history.refresh();
            });
    // Saving from the history first loads the row, closes the history, then opens the library
    // panel in save mode on the loaded slip.
    connect(&history, &HistoryDialog::saveRequested, this, [this, &history](const JournalEntry& row) {
        if (loadPrintedSlip(row)) {
            history.accept();
            libraryPanel_->openIn(SlipLibrary::Mode::Save);
        }
    });
    history.exec();
}

bool MainWindow::showPreview() {
    // The preview is given the current printer's correction and, in the group arrangement, the
    // group, so it shows what the matching print would give.
    PreviewDialog preview(PreviewContent{workspace_.record, workspace_.settings,
                                         printing_.corrections().of(
                                             workspace_.settings.currentPrinter()),
                                         group_ ? &*group_ : nullptr,
                                         workspace_.folders.programFolder},
                          printing_.labelBuff(), this);
    if (preview.exec() != QDialog::Accepted)
        return false;
    // An accepted preview prints the way the window is arranged: the whole group, or the single
    // slip.
    if (group_)
        printGroup();
    else
        printSlip();
    return true;
}

void MainWindow::printGroup() {
    if (!group_)
        return;
    // The progress appears once the run starts: a question about where to start comes first.
    std::unique_ptr<QProgressDialog> progress;
    // The callback receives counts of slips printed and marked; returning false asks the run to
    // stop.
    printing_.printGroup(*group_, [this, &progress](int printed, int marked) {
        // The dialog is built lazily on the first report, so nothing shows while the run is still
        // asking where to start.
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("連続印刷中…"),
                                                         QStringLiteral("中止"), 0, 1, this);
            progress->setWindowTitle(WindowCaption);
            progress->setWindowModality(Qt::WindowModal);
            // A short run that ends within 500 milliseconds never shows the dialog.
            progress->setMinimumDuration(500);
        }
        // The maximum is kept at least 1, so a report with no marked members still gives the
        // dialog a range.
        progress->setMaximum(std::max(1, marked));
        progress->setValue(printed);
        return !progress->wasCanceled();
    });
}

void MainWindow::createCommands() {
    using namespace ImageCommand;
    // Wraps a no-argument action into a Command that ignores the mouse button and modifiers.
    const auto plain = [](auto action) {
        return [action](Qt::MouseButton, Qt::KeyboardModifiers) { action(); };
    };
    commands_ = {
        {Settings, plain([this] { toggleSettingsPanel(!settingsPanel_->isVisible()); })},
        {CloseSettings, plain([this] { toggleSettingsPanel(false); })},
        {CloseLibrary, plain([this] { libraryPanel_->hide(); })},
        {AddressBook, plain([this] { startCompanion(AddressBook); })},
        {DeliveryNote, plain([this] { startCompanion(DeliveryNote); })},
        {StartGroupPrint, plain([this] { printGroup(); })},
        {Print,
         [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
             // Only a real mouse release can carry Shift here; shortcuts call runCommand with no
             // modifiers, so Ctrl+P always prints.
             if (modifiers & Qt::ShiftModifier)
                 showPreview(); // Shift with the print image: look first
             else
                 printSlip();
         }},
        {Preview, plain([this] { showPreview(); })},
        {History, plain([this] { showHistory(); })},
        {MakerPage, plain([this] {
             if (!launcher_.openUrl(MakerPageAddress))
                 workspace_.dialogs.ask(Warning(
                     WindowCaption, QStringLiteral("ブラウザを起動できませんでした。\n"
                                                   "次のアドレスをブラウザで開いてください。\n%1")
                                        .arg(MakerPageAddress)));
         })},
        {Manual, plain([this] {
             // Without a browser the manual opens in a window of our own, never nowhere.
             const QString manual =
                 workspace_.folders.programFolder + QStringLiteral("/sorano.htm");
             // When the manual cannot be opened externally it is shown in a ManualWindow parented
             // to this window.
             if (!launcher_.openUrl(manual)) {
                 auto* window = new ManualWindow(manual, this);
                 window->show();
             }
         })},
        {TextExport, plain([this] {
             ExportSlipText(workspace_.record, workspace_.dialogs, launcher_,
                            workspace_.folders.desktopFolder);
         })},
        {StartNewSlip, plain([this] { NewSlip(workspace_.record); })},
        {OpenFromLibrary, plain([this] { libraryPanel_->openIn(SlipLibrary::Mode::Open); })},
        {SaveToLibrary, plain([this] { libraryPanel_->openIn(SlipLibrary::Mode::Save); })},
    };
    // Party 0 and 1 are stored under RecipientPostcode and RecipientPostcode + 1, and each passes
    // its own party to the search.
    for (const int party : {0, 1}) {
        commands_[RecipientPostcode + party] = [this, party](Qt::MouseButton button,
                                                             Qt::KeyboardModifiers modifiers) {
            // Each held modifier sets its own PostcodeLink bit, so combinations add together; none
            // gives 0.
            const int shift = (modifiers & Qt::ShiftModifier ? PostcodeLink::ShiftKey : 0) |
                              (modifiers & Qt::ControlModifier ? PostcodeLink::ControlKey : 0) |
                              (modifiers & Qt::AltModifier ? PostcodeLink::AltKey : 0);
            // Any button other than left or right is reported as the middle button.
            const int buttonMask = button == Qt::LeftButton    ? PostcodeLink::LeftButton
                                   : button == Qt::RightButton ? PostcodeLink::RightButton
                                                               : PostcodeLink::MiddleButton;
            postcodeLink_->launchPostcodeSearch(party, shift, buttonMask);
        };
    }
}

void MainWindow::createShortcuts() {
    for (const CommandShortcut& shortcut : CommandShortcuts) {
        // One action per shortcut, named after its image number and added to the window so its
        // keys work wherever the focus is inside it.
        const QKeySequence keys(shortcut.keys);
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("Shortcut%1").arg(shortcut.imageOp));
        action->setShortcut(keys);
        // The window's own: a dialog in front of it, being another window, keeps it quiet.
        action->setShortcutContext(Qt::WindowShortcut);
        const int imageOp = shortcut.imageOp;
        connect(action, &QAction::triggered, this, [this, imageOp] { runShortcut(imageOp); });
        addAction(action);
        // The image's tooltip names its keys (the library's Ctrl+L has no image of its own).
        if (ImageButton* image = images_.value(imageOp); image && imageOp != CloseLibrary)
            image->setToolTip(image->toolTip() +
                              QStringLiteral("（%1）").arg(keys.toString(QKeySequence::NativeText)));
    }
}

void MainWindow::runShortcut(int imageOp) {
    using namespace ImageCommand;
    // Shortcuts go through here to pick a command by state before reaching runCommand.
    switch (imageOp) {
    case Print:
        // In the group arrangement the print image is the group run's.
        runCommand(group_ ? StartGroupPrint : Print);
        return;
    case CloseLibrary:
        // Ctrl+L toggles the panel: it closes a visible one and otherwise opens it in open mode.
        if (libraryPanel_->isVisible())
            runCommand(CloseLibrary);
        else
            runCommand(OpenFromLibrary);
        return;
    default:
        runCommand(imageOp);
    }
}

void MainWindow::runCommand(int imageOp, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // The highlight is hidden before the command runs, so it does not linger while a dialog or
    // panel opens.
    hideHoverMask();
    // An unknown number does nothing.
    if (const auto command = commands_.find(imageOp); command != commands_.end())
        command->second(button, modifiers);
}

void MainWindow::shutDownOnce() {
    // Without a session there is nothing to shut down; the flag keeps the close box and
    // application quit from running it twice.
    if (shutDown_ || !session_)
        return;
    shutDown_ = true;
    session_->shutDown();
}

// When the window first shows, the focus is in field 0.
void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centring and the first focus happen on the first show only, not when the window is restored
    // later.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The window opens in the middle of the screen it is on.
    if (const QScreen* screen = this->screen()) {
        // The frame geometry, not the client rectangle, is centred, so the title bar counts toward
        // the centring.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    // The focus is deferred to the next turn of the event loop, after the show has finished.
    QTimer::singleShot(0, this, [this] { slipView_->focusField(0); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    shutDownOnce();
    // Closing is never refused; shutdown has already run by this point.
    event->accept();
}

} // namespace sorano
