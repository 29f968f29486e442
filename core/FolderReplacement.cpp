/*
 * Builds a replacement folder and swaps it in for an existing one. The constructor makes a hidden
 * work folder beside the target with mkdtemp. write() adds files to it. commit() syncs the file
 * system once and moves the work folder into the target's name: a plain rename when no target
 * exists, a rename exchange otherwise, or two renames where the exchange is not offered. error_ is
 * set only when mkdtemp fails, and every later call returns it. The destructor removes whatever
 * still sits under work_, which is either an uncommitted work folder or, after an exchange, the
 * old folder.
 */
#include "core/FolderReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sorano {

namespace {

QString SystemWords() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Flushes the file system that holds `path`, and the folder's own entry list.
bool SyncFileSystemOf(const QString& path) {
    // O_DIRECTORY makes the open fail on anything that is not a folder.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // syncfs flushes the whole file system, which covers every file written into the work folder
    // without a sync of its own. fsync on the folder then flushes its entry list.
    const bool synced = ::syncfs(fd) == 0 && ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

FolderReplacement::FolderReplacement(QString folder) : folder_(std::move(folder)) {
    const QFileInfo target(folder_);
    // For "/data/slips" the pattern is "/data/.slips.new-XXXXXX". Because it shares the target's
    // parent, the later renames stay within one file system.
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.") +
                                           target.fileName() + QStringLiteral(".new-XXXXXX"));
    // mkdtemp fills in the XXXXXX inside pattern itself, so afterwards pattern holds the name it
    // made.
    if (::mkdtemp(pattern.data())) // mode 0700
        work_ = QFile::decodeName(pattern);
    else
        error_ = QStringLiteral("%1 のそばに作業用のフォルダを作れません（%2）").arg(folder_, SystemWords());
}

FolderReplacement::~FolderReplacement() {
    if (!work_.isEmpty())
        QDir(work_).removeRecursively();
}

WriteResult FolderReplacement::write(const QString& name, const QByteArray& bytes) {
    if (work_.isEmpty())
        return {false, error_};
    QFile file(work_ + u'/' + name);
    // NewOnly fails when the name already exists in the work folder, so writing one name twice is
    // an error, not an overwrite.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return {false, QStringLiteral("%1: %2").arg(name, file.errorString())};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short write counts as a failure just like a failed flush.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        return {false, QStringLiteral("%1: %2").arg(name, why)};
    }
    file.close();
    // close() can report a failure of its own, so the error is checked only after it.
    if (file.error() != QFileDevice::NoError)
        return {false, QStringLiteral("%1: %2").arg(name, file.errorString())};
    return {true, {}};
}

WriteResult FolderReplacement::commit() {
    if (work_.isEmpty())
        return {false, error_};
    if (!SyncFileSystemOf(work_))
        return {false, QStringLiteral("%1 を書き終えられません（%2）").arg(folder_, SystemWords())};
    const QByteArray from = QFile::encodeName(work_);
    const QByteArray to = QFile::encodeName(folder_);
    // With no old folder there is nothing to exchange. work_ is cleared because the work name no
    // longer exists after the rename.
    if (!QFileInfo::exists(folder_)) {
        if (::rename(from.constData(), to.constData()) != 0)
            return {false, QStringLiteral("%1 を作れません（%2）").arg(folder_, SystemWords())};
        work_.clear();
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
        // These codes mean the kernel or the file system lacks the exchange. Any other error
        // returns with both folders untouched.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
            return {false, QStringLiteral("%1 を置き換えられません（%2）").arg(folder_, SystemWords())};
        // A file system without an atomic exchange: the old folder steps aside first.
        const QByteArray aside = QFile::encodeName(work_ + QStringLiteral(".old"));
        // If this first rename fails, the old folder is still in place.
        if (::rename(to.constData(), aside.constData()) != 0)
            return {false, QStringLiteral("%1 を置き換えられません（%2）").arg(folder_, SystemWords())};
        if (::rename(from.constData(), to.constData()) != 0) {
            // The system's words are taken before the restoring rename can change errno. The old
            // folder is then moved back to its name.
            const QString why = SystemWords();
            ::rename(aside.constData(), to.constData());
            return {false, QStringLiteral("%1 を置き換えられません（%2）").arg(folder_, why)};
        }
        // The new folder is now in place, so the old one is removed and work_ is cleared.
        QDir(QFile::decodeName(aside)).removeRecursively();
        work_.clear();
        SyncFileSystemOf(QFileInfo(folder_).absolutePath());
        return {true, {}};
    }
    // After an exchange the old folder sits under the work name: the destructor removes it.
    SyncFileSystemOf(QFileInfo(folder_).absolutePath());
    return {true, {}};
}

} // namespace sorano
