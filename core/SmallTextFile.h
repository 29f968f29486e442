#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

namespace sorano {

// The one way the program reads the small code page 932 text files of the family: slip files,
// exchange files, "pwpath.txt". Every read is capped, so that a damaged or hostile file (a
// device, a huge file, a line without end) cannot take the memory or the time.

// The most bytes read from one file.
inline constexpr qint64 MaxSmallFileBytes = 16 * 1024 * 1024;
// The longest line kept: the rest of a longer line is passed over.
inline constexpr qsizetype MaxLineBytes = 1024 * 1024;

// At most `maxBytes` bytes of `device`, read a piece at a time: the memory taken follows what
// the file holds, not the cap.
QByteArray ReadCapped(QIODevice& device, qint64 maxBytes);

// The text of the file at `path`, of at most `maxBytes` bytes. Nothing when it is not a file
// that can be opened.
std::optional<QString> ReadCp932Text(const QString& path, qint64 maxBytes = MaxSmallFileBytes);

// The lines of the file at `path`. Lines end at CR LF or at a lone CR; a lone LF is part of
// its line. A last line without an ending still counts, and a file ending with a line end has
// no empty line after it. At most `maxLines` lines are read (all when negative), each cut to
// MaxLineBytes, from at most `maxBytes` bytes. Nothing when it is not a file that can be
// opened.
std::optional<QStringList> ReadCp932Lines(const QString& path, qsizetype maxLines = -1,
                                          qint64 maxBytes = MaxSmallFileBytes);

} // namespace sorano
