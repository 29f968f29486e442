#pragma once

// What the fuzz targets share: a folder for the files they write, and a desk of slip,
// settings, folders and silent dialogs for the readers that need one.

#include "core/HeadlessDialogs.h"
#include "core/Launcher.h"
#include "core/SlipWorkspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline const QString& Folder() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// Writes the input as the file `name` in the fuzz folder and returns its path.
inline QString WriteInput(const QString& name, const uint8_t* data, size_t size) {
    const QString path = Folder() + u'/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

// Writes the input as the SQLite file `name`, with no write-ahead log of an earlier input
// beside it, and makes sure the application object that the SQL driver plugin needs exists.
inline QString WriteDatabase(const QString& name, const uint8_t* data, size_t size) {
    static int argc = 1;
    static char program[] = "fuzz";
    static char* argv[] = {program, nullptr};
    static QCoreApplication app(argc, argv);
    const QString path = WriteInput(name, data, size);
    QFile::remove(path + "-wal");
    QFile::remove(path + "-shm");
    return path;
}

class NoLauncher : public sorano::Launcher {
public:
    bool startProgram(const QString&, const QString&, const QString&) override { return false; }
    bool openFile(const QString&) override { return false; }
    bool openUrl(const QString&) override { return false; }
    void activateWindow(const QString&) override {}
};

// A slip and its settings over the fuzz folder.
struct Desk {
    sorano::SlipRecord record;
    sorano::PrintSettings settings;
    sorano::HeadlessDialogs dialogs;
    NoLauncher launcher;
    sorano::SlipWorkspace workspace{record, settings, dialogs, {}};

    Desk() {
        workspace.folders.programFolder = Folder() + QStringLiteral("/program");
        workspace.folders.dataFolder = Folder() + QStringLiteral("/data");
        workspace.folders.baseFolder = Folder() + u'/';
        workspace.folders.stateFile = workspace.folders.dataFolder + QStringLiteral("/sorano.ini");
        QDir().mkpath(workspace.folders.programFolder);
        QDir().mkpath(workspace.folders.dataFolder);
    }
};

} // namespace fuzz
