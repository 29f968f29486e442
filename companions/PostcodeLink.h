#pragma once

#include <QString>

#include <functional>

namespace sorano {

class Dialogs;
class Launcher;
class SlipRecord;
struct SlipFolders;

// The link to the postal-code search companion: starting it from the image beside a block's
// postal code, and taking its result ("lumC.sys" in the data folder: a postal code and an
// address) into the recipient or the sender block.
class PostcodeLink {
public:
    // Moves the focus to a field; `caretAtEnd` puts the caret after its last character.
    using FocusField = std::function<void(int field, bool caretAtEnd)>;

    enum Modifier { NoModifier = 0, ShiftKey = 1, ControlKey = 2, AltKey = 4 };
    enum Button { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

    // The folders are read at each use: they are set during start-up.
    PostcodeLink(SlipRecord& record, Dialogs& dialogs, Launcher& launcher,
                 const SlipFolders& folders, FocusField focus);

    // The release of the lookup image of `party` (0 recipient, 1 sender). A plain click makes
    // that block the one the next result fills and starts the search (the left button passes
    // the block's postal code along); a click with any modifier takes the last result into
    // the clicked block at once.
    void launchPostcodeSearch(int party, int shift, int button);

    // A key on the window or from a remote key message: Shift+F9 takes the last result.
    void handleWindowKey(int keyCode, int shift);

    // Fills the active block from the last result.
    void pickUpPostcodeResult();

    int activeParty() const { return activeParty_; }

private:
    struct Result {
        QString postalCode;
        QString address;
    };
    bool readResult(Result& result) const;

    SlipRecord& record_;
    Dialogs& dialogs_;
    Launcher& launcher_;
    const SlipFolders& folders_;
    FocusField focus_;
    int activeParty_ = 0;
};

} // namespace sorano
