#pragma once

// The environment of a program started by a test over a temporary home: its data, runtime
// (made, mode 0700) and desktop folders there, no display, and the test's own print scheduler
// (ctest gives each test the private one or none); run by hand, no scheduler at all.

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment HomeEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_DATA_HOME", home + "/share");
    env.insert("XDG_RUNTIME_DIR", home + "/run");
    env.insert("XDG_DESKTOP_DIR", home + "/Desktop");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!env.contains("CUPS_SERVER"))
        env.insert("CUPS_SERVER", home + "/no-cups.sock");
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return env;
}
