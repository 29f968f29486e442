/*
 * Uses lstat throughout so that links are seen as links, and checks whether a shared base folder
 * tree may be written to: first the base folder's mode, then the type and owner of Mem_Data,
 * stopping at the first problem found.
 */
#include "core/SharedFolder.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace sorano {

namespace {

bool Lstat(const QString& path, struct stat& info) {
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Writable by accounts other than the owner, and without the sticky bit that keeps them from
// replacing what is not theirs.
bool OpenToOthers(const struct stat& info) {
    // For example, 0777 counts as open, while 01777, which has the sticky bit, does not.
    return (info.st_mode & S_IWOTH) != 0 && (info.st_mode & S_ISVTX) == 0;
}

} // namespace

QString SharedTreeProblem(const QString& baseFolder) {
    struct stat base {};
    // A trailing slash is dropped so that lstat looks at the entry itself; "/" chops to an empty
    // string and is checked as "/". Mem_Data is appended without a separator, so the base folder
    // is expected to end in a slash.
    const QString baseName = baseFolder.endsWith(u'/') ? baseFolder.chopped(1) : baseFolder;
    if (Lstat(baseName.isEmpty() ? QStringLiteral("/") : baseName, base) && OpenToOthers(base))
        return QStringLiteral("%1 は誰でも書き換えられるフォルダです。住所録のデータは置けません。").arg(baseFolder);
    const QString memData = baseFolder + QStringLiteral("Mem_Data");
    struct stat info {};
    if (!Lstat(memData, info))
        return {}; // made by us when it is needed
    if (S_ISLNK(info.st_mode))
        return LinkRefusal(memData);
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("%1 はフォルダではありません。").arg(memData);
    if (info.st_uid != ::getuid())
        return QStringLiteral("%1 は別のユーザーのフォルダです。書き込みません。").arg(memData);
    return {};
}

bool IsOwnRealFolder(const QString& path) {
    struct stat info {};
    return Lstat(path, info) && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool IsLink(const QString& path) {
    struct stat info {};
    return Lstat(path, info) && S_ISLNK(info.st_mode);
}

bool IsRealFile(const QString& path) {
    struct stat info {};
    return Lstat(path, info) && S_ISREG(info.st_mode);
}

QString LinkRefusal(const QString& path) {
    return QStringLiteral("%1 はリンクです。リンクの先には書き込みません。").arg(path);
}

} // namespace sorano
