#pragma once

#include "core/SlipKind.h"

#include <QString>

namespace sorano {

// Where the platform keeps things for this user and this program.
struct PlatformFolders {
    QString programFolder; // the folder of the executable, symbolic links resolved
    QString appDataFolder; // $XDG_DATA_HOME, else ~/.local/share
    QString homeFolder;    // the user's home folder
    QString desktopFolder; // $XDG_DESKTOP_DIR, else the desktop of the user's folder settings
};

// The folders of the running program, from the environment and the executable's place.
PlatformFolders SystemPlatformFolders();

// The folders and fixed paths of the program, set once at start-up.
struct SlipFolders {
    QString programFolder;
    QString dataFolder;    // per-user data: the state file and the companions' exchange files
    QString baseFolder;    // holds the address-book family's "Mem_Data"; normally ends with "/"
    QString libraryRoot;   // baseFolder + "Mem_Data/Sorano_", completed by a kind caption
    QString stateFile;     // dataFolder + "/sorano.ini"
    QString desktopFolder; // where text exports are written
};

// The home folder followed by "/": where "pwpath.txt" is looked for, and the default base
// folder.
QString DriveRoot(const PlatformFolders& platform);

// The application-data folder + "/" + the program folder's own name (so two installs in
// folders of the same name share it). Created, with any missing parent, when it is missing,
// and kept private to the user (0700); a folder that cannot be created is passed over
// without a message.
QString ResolveDataFolder(const PlatformFolders& platform);

// The folder named by the first item of "pwpath.txt" in `driveRoot`, exactly as written (a
// name without its closing "/" stays so; a relative name is taken from `driveRoot`), when
// that folder exists; else `driveRoot`.
QString ReadBaseFolder(const QString& driveRoot);

// Every folder value, in the order start-up sets them: data folder, base folder, library root,
// state file.
SlipFolders ResolveSlipFolders(const PlatformFolders& platform);

// The library folder of a slip kind: the library root followed by the kind's caption.
QString LibraryFolder(const QString& libraryRoot, SlipKind kind);

} // namespace sorano
