/*
 * Makes output files whole or absent. workPath makes a hidden temporary file and closes it, so a
 * writer can open it by name. commit either copies the finished content into a special target, or
 * fsyncs the work file, gives it a mode and renames it over the target. The QTemporaryFile removes
 * the work file when destroyed, except after a successful rename, which turns that removal off.
 * error_ carries workPath's failure into commit's message. The calls go in this order: workPath,
 * then the writer writes and closes, then commit once.
 */
#include "core/OutputFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sorano {

namespace {

// A target that exists and is neither a plain file nor a link to one: written in place.
bool IsSpecialFile(const QString& target) {
    // stat follows links, so a link to a plain file counts as plain. Folders are left out here and
    // refused in workPath.
    struct stat info {};
    return ::stat(QFile::encodeName(target).constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
           !S_ISDIR(info.st_mode);
}

// The mode a new file of the user gets: what the process's file-creation mask leaves of 0666.
mode_t NewFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        while (!status.atEnd()) {
            const QByteArray line = status.readLine();
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The line "Umask:\t0022" gives mask 022 and mode 0644. Reading /proc leaves the
                // mask unchanged, whereas umask() can only read the mask by setting it.
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(0666 & ~mask);
            }
        }
    }
    // When /proc offers no Umask line, the mode is 0644.
    return 0644;
}

// Writes all of `bytes` to the open descriptor; the system's words when it cannot.
QString WriteAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        // A write interrupted by a signal is retried.
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes is reported as a full disk.
        if (written <= 0)
            return QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
        done += written;
    }
    return {};
}

QString WriteSpecial(const QString& target, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    QString error = WriteAll(fd, bytes);
    // A close failure is reported only when every write succeeded, so the first error is the one
    // kept.
    if (::close(fd) != 0 && error.isEmpty())
        error = QString::fromLocal8Bit(std::strerror(errno));
    return error;
}

} // namespace

QString OutputFailure(const QString& target, const QString& systemWords) {
    return QStringLiteral("%1 に書き込めませんでした（%2）").arg(target, systemWords);
}

OutputFile::OutputFile(QString target) : target_(std::move(target)) {}

OutputFile::~OutputFile() = default;

QString OutputFile::workPath() {
    if (work_)
        return work_->fileName();
    const QFileInfo info(target_);
    // For a special target the work file only holds the content until it is copied in, so it goes
    // to the temporary folder rather than beside the device or pipe.
    const QString folder = IsSpecialFile(target_) ? QDir::tempPath() : info.absolutePath();
    // A folder under the target's name gets no work file, and the reason waits in error_ for
    // commit.
    if (!IsSpecialFile(target_) && info.isDir()) {
        error_ = QStringLiteral("同じ名前のフォルダがあります");
        return {};
    }
    // For "/home/u/out.pdf" the work file is "/home/u/.out.pdf.XXXXXX", which lies in the same
    // folder, so the final rename stays within one file system.
    auto work = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.") + info.fileName() +
                                                 QStringLiteral(".XXXXXX"));
    if (!work->open()) {
        error_ = work->errorString();
        return {};
    }
    // The file is closed at once so the writer can open it by path. The QTemporaryFile keeps its
    // name and its removal on destruction.
    work->close();
    work_ = std::move(work);
    return work_->fileName();
}

WriteResult OutputFile::commit(bool whole) {
    if (!work_)
        return {false, OutputFailure(target_, error_.isEmpty() ? QStringLiteral("出力がありません") : error_)};
    const QString work = work_->fileName();
    if (!whole) {
        // Incomplete content never reaches the target. The free space where the work file lies
        // decides whether the report names a full disk. The work file goes when the object is
        // destroyed.
        const QStorageInfo storage(QFileInfo(work).absolutePath());
        const QString why = storage.isValid() && storage.bytesAvailable() <= 0
                                ? QString::fromLocal8Bit(std::strerror(ENOSPC))
                                : QStringLiteral("最後まで書き込めませんでした");
        return {false, OutputFailure(target_, why)};
    }
    // The work file is read back whole and written into the special target, and it is removed
    // later by the destructor.
    if (IsSpecialFile(target_)) {
        QFile finished(work);
        if (!finished.open(QIODevice::ReadOnly))
            return {false, OutputFailure(target_, finished.errorString())};
        const QString error = WriteSpecial(target_, finished.readAll());
        return {error.isEmpty(), error.isEmpty() ? QString() : OutputFailure(target_, error)};
    }
    // The work file's data reaches the disk before its name replaces the old file's.
    const QByteArray workName = QFile::encodeName(work);
    const int fd = ::open(workName.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    // errno is taken right after fsync, before close can change it. If the open failed, it holds
    // the open's error.
    const int syncError = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return {false, OutputFailure(target_, QString::fromLocal8Bit(std::strerror(syncError)))};
    struct stat old {};
    const QByteArray targetName = QFile::encodeName(target_);
    // An existing target keeps its permission bits, and a new one gets the mask's mode. Otherwise
    // the work file's mode from its creation would carry over.
    const mode_t mode = ::stat(targetName.constData(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode();
    ::chmod(workName.constData(), mode);
    if (::rename(workName.constData(), targetName.constData()) != 0)
        return {false, OutputFailure(target_, QString::fromLocal8Bit(std::strerror(errno)))};
    // The file now lives under the target's name, so the temporary file must not remove it.
    work_->setAutoRemove(false);
    work_.reset();
    return {true, {}};
}

WriteResult WriteOutputFile(const QString& target, const QByteArray& bytes) {
    // A special target takes the bytes directly, and no work file is made.
    if (IsSpecialFile(target)) {
        const QString error = WriteSpecial(target, bytes);
        return {error.isEmpty(), error.isEmpty() ? QString() : OutputFailure(target, error)};
    }
    OutputFile output(target);
    const QString work = output.workPath();
    // When no work file can be made, commit returns the reason kept by workPath.
    if (work.isEmpty())
        return output.commit();
    // The work file exists empty from workPath, and O_TRUNC keeps it that way before writing.
    const int fd = ::open(QFile::encodeName(work).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return {false, OutputFailure(target, QString::fromLocal8Bit(std::strerror(errno)))};
    QString error = WriteAll(fd, bytes);
    if (::close(fd) != 0 && error.isEmpty())
        error = QString::fromLocal8Bit(std::strerror(errno));
    // A failed write leaves the target untouched, and output's destructor removes the work file.
    if (!error.isEmpty())
        return {false, OutputFailure(target, error)};
    return output.commit();
}

} // namespace sorano
