/*
 * Defines the wire form of remote keys and where their sockets live. Senders encode with
 * EncodeRemoteKeyMessage, and ParseRemoteKey turns a received text back into a key. Both sides
 * find a window's socket by hashing its title under RemoteKeySocketFolder. They accept that folder
 * only when IsPrivateSocketFolder holds.
 */
#include "companions/RemoteKeyMessage.h"

#include "core/Cp932Text.h"
#include "core/NumericValue.h"
#include "core/Rounding.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

#include <cmath>
#include <limits>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace sorano {

namespace {

std::optional<std::int16_t> SixteenBit(const QString& part) {
    // Rounds half to even before the range check, so a part that rounds into -32768..32767 is
    // accepted.
    const double value = RoundHalfEven(NumericValue(part));
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

} // namespace

std::optional<RemoteKey> ParseRemoteKey(const QString& text) {
    if (text == QStringLiteral("SEND"))
        return std::nullopt;
    // Splits at the first underscore: "123_1" gives key 123 and shift 1.
    const qsizetype separator = text.indexOf(u'_');
    if (separator < 0)
        return std::nullopt;
    const auto key = SixteenBit(text.left(separator));
    const auto shift = SixteenBit(text.mid(separator + 1));
    if (!key || !shift)
        return std::nullopt;
    return RemoteKey{*key, *shift};
}

std::optional<QByteArray> EncodeRemoteKeyMessage(const QString& text) {
    std::optional<QByteArray> bytes = EncodeCp932(text);
    // The NUL is counted, so the text may be at most 4095 encoded bytes. "123_1" becomes the count
    // 6 in little-endian order, followed by six bytes.
    if (!bytes || std::uint32_t(bytes->size()) + 1 > MaxRemoteKeyBytes)
        return std::nullopt;
    bytes->append('\0');
    QByteArray message(4, '\0');
    qToLittleEndian<quint32>(quint32(bytes->size()), message.data());
    return message + *bytes;
}

QString PreferredRemoteKeySocketFolder() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!QDir::isAbsolutePath(runtime))
        runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // Without a runtime folder the toolkit answers nothing: never the file system's root.
    if (!QDir::isAbsolutePath(runtime) || QDir::cleanPath(runtime) == QStringLiteral("/"))
        return {};
    return runtime + QStringLiteral("/pipitworks");
}

QString RemoteKeySocketFolder() {
    const QString preferred = PreferredRemoteKeySocketFolder();
    // A socket's address holds a path of at most 107 bytes: the folder's name, "/", 40 hex
    // digits and ".sock" must fit, or no program could be reached there.
    if (!preferred.isEmpty() && preferred.toLocal8Bit().size() + 1 + 40 + 5 <= MaxSocketPathBytes)
        return preferred;
    return QDir::tempPath() + QStringLiteral("/pipitworks-%1").arg(getuid());
}

bool IsPrivateSocketFolder(const QString& folder) {
    struct stat info {};
    // lstat does not follow a link, and the mode test rejects any group or other permission bit.
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 0077) == 0;
}

bool MakePrivateSocketFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    // Parents are made only when the first mkdir fails for a missing parent. A folder that already
    // exists is kept as it is and must pass the check.
    if (::mkdir(path.constData(), 0700) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(folder).path());
        ::mkdir(path.constData(), 0700);
    }
    return IsPrivateSocketFolder(folder);
}
QString RemoteKeySocketPath(const QString& title) {
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1);
    return RemoteKeySocketFolder() + u'/' + QString::fromLatin1(hash.toHex()) +
           QStringLiteral(".sock");
}

} // namespace sorano
