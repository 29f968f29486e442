#pragma once

#include "companions/AddressBookImport.h"
#include "application/Session.h"
#include "documents/SlipLibrary.h"
#include "application/PrintController.h"

#include <QMap>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace sorano {

class HoverMask;
class ImageButton;
class Launcher;
class LibraryPanel;
class PostcodeLink;
class SettingsPanel;
class PrinterSurfaces;
class RemoteKeyServer;
class SlipView;

// The main window: the top bar with the copies box, the slip picture over its shadow, and the
// panels that open over the slip. It supplies the window's steps of start-up and shutdown and
// writes the state file when it closes, whatever closes it.
class MainWindow : public QWidget, public SessionHost {
    Q_OBJECT

public:
    static constexpr int ClientWidth = 792;
    static constexpr int ClientHeight = 546;
    static constexpr int TopBarHeight = 64;

    MainWindow(SlipWorkspace& workspace, Launcher& launcher, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up and shutdown sequence this window takes part in.
    void setSession(Session* session) { session_ = session; }

    SlipView& slipView() const { return *slipView_; }
    SettingsPanel* settingsPanel() const { return settingsPanel_; }
    LibraryPanel* libraryPanel() const { return libraryPanel_; }
    // The command image `imageOp` (ImageOp(i)), wherever it lies.
    ImageButton* image(int imageOp) const { return images_.value(imageOp); }
    // The hover highlight now in use, or nothing while none shows.
    HoverMask* shownHoverMask() const;
    int hoverMaskIndex() const { return hoverMaskIndex_; }

    // The command of image `imageOp` (an ImageCommand), as on a release of `button` over it.
    void runCommand(int imageOp, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The command of a keyboard shortcut (Ctrl+P print, Ctrl+Shift+P preview, Ctrl+N new,
    // Ctrl+O open, Ctrl+S save, Ctrl+L library, Ctrl+H history, Ctrl+, settings).
    void runShortcut(int imageOp);
    // Prints the slip: page setup, the slip's pages, the end of the document.
    void printSlip();
    // Prints every marked member of the imported group, showing the progress with a way to
    // stop; the document is ended either way.
    void printGroup();
    // Shows the print preview of what printing would give; prints when the user asks there.
    bool showPreview();
    // Shows the print history, from which a printed slip is opened, printed again or saved.
    void showHistory();
    // Loads a printed slip from the journal into the window, exactly as it printed, after
    // asking when the window holds a slip being typed.
    bool loadPrintedSlip(const JournalEntry& row);
    // Prints a slip of the journal again exactly as it printed; the window's slip stays.
    bool reprintPrintedSlip(const JournalEntry& row);
    // The imported group, when the window is in its continuous-printing arrangement.
    const std::optional<AddressBookGroup>& group() const { return group_; }
    QWidget* groupBar() const { return groupBar_; }
    QLabel* topBar() const { return topBar_; }
    QLineEdit* copiesBox() const { return copiesBox_; }
    // Where the window's printing goes; the installed printers unless set.
    void setPrinterSurfaces(PrinterSurfaces& printers) { printing_.setPrinterSurfaces(printers); }
    // The text measurer of printing, following the chosen print font.
    LabelBuff& labelBuff() { return printing_.labelBuff(); }

    // Runs shutdown once: from the close box, or when the application quits otherwise.
    void shutDownOnce();

    PostcodeLink& postcodeLink() { return *postcodeLink_; }
    RemoteKeyServer& remoteKeys() { return *remoteKeys_; }
    // A remote key message received: the key it names is handled as if pressed here.
    void dispatchRemoteKey(const QString& text);
    // The command line of a later start of the program: the window comes forward and, for
    // "papp5", takes over the address book's hand-off as a start with it would.
    void receiveCommandLine(const QString& argument);

    // SessionHost
    void installRemoteKeys() override;
    void removeRemoteKeys() override;
    void prepareSlipPanels() override;
    void layOutWindow() override;
    bool isWindowShown() const override { return isVisible(); }
    void acquirePaperSize(bool interactive) override;
    bool importFromAddressBook() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onKindSelected(SlipKind kind);
    void createImages();
    void highlight(int imageOp);
    void hideHoverMask();
    void toggleSettingsPanel(bool show);
    void showPrinterSettings();
    void applyGroupModeLayout();
    void startCompanion(int imageOp);
    void createCommands();
    void createShortcuts();

    // What each command image does, on the release of a mouse button with modifiers.
    using Command = std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)>;
    std::map<int, Command> commands_;

    SlipWorkspace& workspace_;
    Launcher& launcher_;
    Session* session_ = nullptr;
    std::unique_ptr<RemoteKeyServer> remoteKeys_;
    std::unique_ptr<PostcodeLink> postcodeLink_;
    bool shutDown_ = false;
    bool shownOnce_ = false;
    QLabel* topBar_ = nullptr;
    QLineEdit* copiesBox_ = nullptr;
    QWidget* shadow_ = nullptr;
    SlipView* slipView_ = nullptr;
    SettingsPanel* settingsPanel_ = nullptr;
    SlipLibrary library_;
    LibraryPanel* libraryPanel_ = nullptr;
    QMap<int, ImageButton*> images_;
    std::array<HoverMask*, 5> hoverMasks_{};
    int hoverMaskIndex_ = 0;
    std::optional<AddressBookGroup> group_;
    QWidget* groupBar_ = nullptr;
    PrintController printing_;
};

} // namespace sorano
