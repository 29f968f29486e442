#pragma once

#include "core/Session.h"
#include "print/LabelBuff.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;

namespace sorano {

class Launcher;
class PostcodeLink;
class PrinterSurface;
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
    QWidget* settingsPanel() const { return settingsPanel_; }
    QWidget* libraryPanel() const { return libraryPanel_; }
    QLabel* topBar() const { return topBar_; }
    QLineEdit* copiesBox() const { return copiesBox_; }
    PrinterSurface& printer();
    LabelBuff& labelBuff() { return labelBuff_; }

    // Runs shutdown once: from the close box, or when the application quits otherwise.
    void shutDownOnce();

    PostcodeLink& postcodeLink() { return *postcodeLink_; }
    RemoteKeyServer& remoteKeys() { return *remoteKeys_; }
    // A remote key message received: the key it names is handled as if pressed here.
    void dispatchRemoteKey(const QString& text);

    // SessionHost
    void installRemoteKeys() override;
    void removeRemoteKeys() override;
    void prepareSlipPanels() override;
    void layOutWindow() override;
    bool isWindowShown() const override { return isVisible(); }
    void acquirePaperSize(bool interactive) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onKindSelected(SlipKind kind);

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
    QWidget* settingsPanel_ = nullptr;
    QWidget* libraryPanel_ = nullptr;
    std::unique_ptr<PrinterSurface> printer_;
    LabelBuff labelBuff_;
};

} // namespace sorano
