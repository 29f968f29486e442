#include "core/SmallTextFile.h"

#include "core/Cp932Text.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace sorano {

namespace {

// Opens a regular file for reading; a folder, a device or a pipe is not read.
bool OpenSmallFile(QFile& file) {
    return QFileInfo(file.fileName()).isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

QByteArray ReadCapped(QIODevice& device, qint64 maxBytes) {
    constexpr qint64 PieceSize = 64 * 1024;
    QByteArray bytes;
    while (bytes.size() < maxBytes) {
        const QByteArray piece = device.read(std::min(PieceSize, maxBytes - bytes.size()));
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    return bytes;
}

std::optional<QString> ReadCp932Text(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!OpenSmallFile(file))
        return std::nullopt;
    return DecodeCp932(ReadCapped(file, maxBytes));
}

std::optional<QStringList> ReadCp932Lines(const QString& path, qsizetype maxLines,
                                          qint64 maxBytes) {
    QFile file(path);
    if (!OpenSmallFile(file))
        return std::nullopt;
    // The lines' bytes, each line ended by a lone CR; decoded in one go afterwards (a CR is
    // never the second byte of a pair, so it stays a line end through decoding).
    QByteArray content;
    qsizetype lineCount = 0;
    qsizetype lineLength = 0;
    bool afterCr = false;
    const auto wanted = [&] { return maxLines < 0 || lineCount < maxLines; };
    constexpr qint64 ChunkSize = 64 * 1024;
    qint64 left = maxBytes;
    while (wanted() && left > 0) {
        const QByteArray chunk = file.read(std::min(ChunkSize, left));
        left -= chunk.size();
        if (chunk.isEmpty())
            break;
        for (const char c : chunk) {
            if (afterCr) {
                afterCr = false;
                if (c == '\n')
                    continue; // the LF of a CR LF pair
            }
            if (c == '\r') {
                content.append(c);
                ++lineCount;
                lineLength = 0;
                afterCr = true;
                if (!wanted())
                    break;
            } else if (lineLength < MaxLineBytes) {
                content.append(c);
                ++lineLength;
            }
        }
    }
    if (lineLength > 0 && wanted()) {
        content.append('\r');
        ++lineCount;
    }
    QStringList lines = DecodeCp932(content).split(u'\r');
    lines.removeLast(); // after the last line end
    return lines;
}

} // namespace sorano
