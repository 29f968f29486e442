/*
 * Creates folders and narrows permissions so that data stays with its owner, using POSIX calls
 * directly. Both public functions go through Tighten, which leaves links and other users' entries
 * alone.
 */
#include "core/PrivateFiles.h"

#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace sorano {

namespace {

void Tighten(const QString& path, mode_t keep) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // lstat rather than stat, so a link is never changed through to its target.
    if (::lstat(name.constData(), &info) != 0 || S_ISLNK(info.st_mode) || info.st_uid != ::getuid())
        return;
    // The mask drops the group and other bits and keeps the bits given in keep, so 0755 with 07700
    // becomes 0700 and 0644 with 07600 becomes 0600.
    if ((info.st_mode & 0077) != 0)
        ::chmod(name.constData(), info.st_mode & keep);
}

} // namespace

bool MakePrivateFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    // Each missing folder on the way is made here, so none is ever made open to others.
    const QStringList parts = folder.split(u'/');
    QString path;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        path += (i > 0 ? QStringLiteral("/") : QString()) + parts[i];
        if (path.isEmpty() || parts[i].isEmpty())
            continue;
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    }
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    Tighten(folder, 07700);
    return true;
}

void KeepFilePrivate(const QString& path) {
    Tighten(path, 07600);
}

} // namespace sorano
