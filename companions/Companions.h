#pragma once

#include <QString>

namespace sorano {

class Dialogs;
class Launcher;

// The companion programs that the toolbar starts.
enum class Companion { Memora, Kivana };

struct CompanionProgram {
    QString name;       // "Memora"
    QString executable; // in the program folder
    QString argument;
    QString windowTitle;
    QString remoteKey; // sent once the program is started
};

CompanionProgram CompanionProgramOf(Companion companion);

// The message when a companion is not installed in the program folder: it offers the maker's
// web page, which opens on Yes. `name` is "Memora", "Kivana" or "Lumico".
void ReportMissingCompanion(const QString& name, Dialogs& dialogs, Launcher& launcher);

// Sends a remote key to a window title; the transport of the running program, or a test's.
using RemoteKeySend = void (*)(const QString& title, const QString& text);

// Starts the companion from the program folder with its argument, brings its window to the
// front and sends it its remote key. When the executable is missing the user is told instead.
// False when the companion was not started.
bool StartCompanion(Companion companion, const QString& programFolder, Dialogs& dialogs,
                    Launcher& launcher, RemoteKeySend sendKey);

} // namespace sorano
