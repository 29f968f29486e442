#pragma once

#include "core/Launcher.h"

namespace sorano {

// Starts programs with QProcess (one argument, no shell) and opens files and addresses with
// the desktop's handlers. Activating a window by its title has no portable form: it does
// nothing.
class QtLauncher : public Launcher {
public:
    bool startProgram(const QString& program, const QString& argument,
                      const QString& workingFolder) override;
    bool openFile(const QString& path) override;
    bool openUrl(const QString& address) override;
    void activateWindow(const QString& title) override;
};

} // namespace sorano
