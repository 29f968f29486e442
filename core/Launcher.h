#pragma once

#include <QString>

namespace sorano {

// Starts what lies outside the program, without waiting for it: companion programs, the
// user's handler for a text file, web pages and the manual. Tests record what would start.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Starts `program` with one argument (never through a shell) in `workingFolder`; false
    // when it cannot start.
    virtual bool startProgram(const QString& program, const QString& argument,
                              const QString& workingFolder) = 0;
    // Opens a file with the user's handler for its type.
    virtual bool openFile(const QString& path) = 0;
    // Opens a web address (or a local page) in the user's browser.
    virtual bool openUrl(const QString& address) = 0;
    // Brings the top-level window of that title to the front, where the window system allows.
    virtual void activateWindow(const QString& title) = 0;
};

} // namespace sorano
