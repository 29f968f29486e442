#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace sorano {

// A key press sent from one program of the family to another: the text key code + "_" +
// shift state ("123_1" is Shift+F12). On the wire it is the copy-data payload: a 4-byte
// little-endian byte count, then the text in code page 932 and a closing NUL, counted.

// The largest payload a receiver takes.
inline constexpr std::uint32_t MaxRemoteKeyBytes = 4096;

struct RemoteKey {
    std::int16_t keyCode = 0;
    std::int16_t shift = 0;
};

// The key that a received text names; nothing for the resting text "SEND", a text without "_",
// or a part beyond the 16-bit range. Parts without a number read as 0.
std::optional<RemoteKey> ParseRemoteKey(const QString& text);

// The message for `text`, ready to send; nothing when the text cannot be encoded or is larger
// than a receiver takes.
std::optional<QByteArray> EncodeRemoteKeyMessage(const QString& text);

// The local socket on which the window of `title` receives messages: the socket folder + "/" +
// the lowercase hex SHA-1 of the title's UTF-8 bytes + ".sock".
QString RemoteKeySocketPath(const QString& title);

// The longest path a local socket's address holds.
inline constexpr int MaxSocketPathBytes = 107;

// The folder of those sockets: $XDG_RUNTIME_DIR/pipitworks, or pipitworks-UID in the temporary
// folder (/tmp) when there is no runtime folder or its name is too long for a socket's address.
QString RemoteKeySocketFolder();
// $XDG_RUNTIME_DIR/pipitworks, whether or not it can hold the sockets; empty when there is no
// runtime folder.
QString PreferredRemoteKeySocketFolder();

// Whether `folder` is a real folder (not a link) of this user that nobody else can enter: the
// only kind of socket folder a message is sent into or received from, since the fallback lies
// in a place that every user can write.
bool IsPrivateSocketFolder(const QString& folder);
// Makes the socket folder with its parents, mode 0700; true when it is then private.
bool MakePrivateSocketFolder(const QString& folder);

} // namespace sorano
