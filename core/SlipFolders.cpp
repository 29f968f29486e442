/*
 * Works out where the program keeps its files at start-up. SystemPlatformFolders reads the
 * executable's place, the home folder and the XDG variables. ResolveSlipFolders then derives the
 * per-user data folder, the base folder named in pwpath.txt, the library root and the state file.
 * Resolving the data folder also creates it. The library root is built from the base folder and
 * the state file from the data folder, so both are set after those two.
 */
#include "core/SlipFolders.h"

#include "core/Cp932Text.h"
#include "core/PrivateFiles.h"
#include "core/SmallTextFile.h"
#include "core/InputItems.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sorano {

namespace {

// "pwpath.txt" names one folder on its first line; no more than this is ever read of it.
constexpr qint64 PathFileReadLimit = 64 * 1024;

// Adds a slash only when there is none, so "/home/u" and "/home/u/" both give "/home/u/"; an empty
// folder gives "/".
QString WithClosingSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

PlatformFolders SystemPlatformFolders() {
    PlatformFolders platform;
    platform.programFolder = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
    // canonicalFilePath is empty when the path cannot be resolved, so the unresolved application
    // path is kept instead.
    if (platform.programFolder.isEmpty())
        platform.programFolder = QCoreApplication::applicationDirPath();
    platform.homeFolder = QDir::homePath();
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or relative XDG_DATA_HOME is ignored: with home "/home/u" the result is
    // "/home/u/.local/share".
    platform.appDataFolder = QDir::isAbsolutePath(dataHome)
                                 ? dataHome
                                 : WithClosingSlash(platform.homeFolder) + ".local/share";
    const QString desktop = qEnvironmentVariable("XDG_DESKTOP_DIR");
    platform.desktopFolder =
        QDir::isAbsolutePath(desktop)
            ? desktop
            : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return platform;
}

QString DriveRoot(const PlatformFolders& platform) {
    return WithClosingSlash(platform.homeFolder);
}

QString ResolveDataFolder(const PlatformFolders& platform) {
    const QString& program = platform.programFolder;
    // The leading slash is kept so the name joins the data folder with no separator: "/opt/Slips"
    // gives "/Slips".
    const QString ownName = program.mid(program.lastIndexOf(u'/')); // "/Slips", or "/" at the root
    const QString dataFolder = platform.appDataFolder + ownName;
    // The return value of MakePrivateFolder is not used; the path is returned either way.
    MakePrivateFolder(dataFolder);
    return dataFolder;
}

QString ReadBaseFolder(const QString& driveRoot) {
    const std::optional<QString> text = ReadCp932Text(driveRoot + "pwpath.txt", PathFileReadLimit);
    if (!text)
        return driveRoot;
    // constFirst relies on ReadInputItems returning at least one item, even for an empty file.
    QString folder = ReadInputItems(*text, 1).constFirst();
    // A relative name is taken from the home folder, whatever folder a program started in.
    if (!folder.isEmpty() && QDir::isRelativePath(folder))
        folder = driveRoot + folder;
    // The existence check runs after the home prefix is added, so "Data/" is tested as
    // "/home/u/Data/".
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return driveRoot;
    return folder;
}

SlipFolders ResolveSlipFolders(const PlatformFolders& platform) {
    SlipFolders folders;
    folders.programFolder = platform.programFolder;
    folders.dataFolder = ResolveDataFolder(platform);
    folders.baseFolder = ReadBaseFolder(DriveRoot(platform));
    // Plain concatenation: base "/home/u/" gives "/home/u/Mem_Data/Sorano_", while a base without
    // its closing slash runs straight into "Mem_Data".
    folders.libraryRoot = folders.baseFolder + "Mem_Data/Sorano_";
    // The data folder has no closing slash, hence the "/" here.
    folders.stateFile = folders.dataFolder + "/sorano.ini";
    folders.desktopFolder = platform.desktopFolder;
    return folders;
}

QString LibraryFolder(const QString& libraryRoot, SlipKind kind) {
    // For example, the Gift kind gives ".../Mem_Data/Sorano_ギフト".
    return libraryRoot + SlipKindCaption(kind);
}

} // namespace sorano
