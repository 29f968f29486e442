#pragma once

// The program's window over a home folder, as the program builds it, with scripted message
// boxes, a recording launcher, a fixed printer list and a fixed date.

#include "application/Session.h"
#include "editor/MainWindow.h"

#include "FixedClock.h"
#include "ListedPrinters.h"
#include "RecordingLauncher.h"
#include "ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QTest>

// A home folder that outlives the window built over it (a base class comes first).
struct TemporaryHome {
    QTemporaryDir home;
};

struct ProgramWindow {
    sorano::SlipRecord record;
    sorano::PrintSettings settings;
    ScriptedDialogs dialogs;
    sorano::SlipWorkspace workspace{record, settings, dialogs, {}};
    RecordingLauncher launcher;
    sorano::MainWindow window{workspace, launcher};
    ListedPrinters printers;
    FixedClock clock{QDate(2026, 12, 12)};
    sorano::Session session;

    // The program folder is `programFolder`, else "Sorano" in the home folder.
    explicit ProgramWindow(const QString& home, const QString& programFolder = {})
        : session(workspace, window, printers, clock,
                  sorano::PlatformFolders{programFolder.isEmpty() ? home + "/Sorano"
                                                                  : programFolder,
                                          home + "/share", home, home + "/Desktop"}) {
        window.setSession(&session);
    }

    sorano::Session::Start start(const QStringList& arguments = {}) {
        return session.start(arguments);
    }
    bool show() {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};
