#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace sorano {

// Gathers one remote key message as its bytes arrive: the 4-byte little-endian count, then
// that many bytes of code page 932 text. A count over the receiver's limit refuses the
// message at once; bytes after the message are not looked at.
class RemoteKeyFrame {
public:
    enum class State { Incomplete, Complete, Refused };

    State feed(QByteArrayView bytes);
    State state() const { return state_; }
    // The text, up to its closing NUL, once the message is complete.
    QString text() const;

private:
    QByteArray buffer_;
    std::optional<quint32> size_;
    State state_ = State::Incomplete;
};

} // namespace sorano
