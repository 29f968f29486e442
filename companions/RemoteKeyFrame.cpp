/*
 * Assembles one length-prefixed remote key message from arriving chunks and decodes it once it is
 * whole.
 */
#include "companions/RemoteKeyFrame.h"

#include "companions/RemoteKeyMessage.h"
#include "core/Cp932Text.h"

#include <QtEndian>

namespace sorano {

// Example: for "123_1" the count is 6 (five bytes and the NUL), so the state turns Complete once
// 10 bytes are held. A refused or complete frame ignores further chunks.
RemoteKeyFrame::State RemoteKeyFrame::feed(QByteArrayView bytes) {
    if (state_ != State::Incomplete)
        return state_;
    // Never keep more than the count and the largest message.
    const qsizetype room = qsizetype(4 + MaxRemoteKeyBytes) - buffer_.size();
    buffer_.append(bytes.first(std::min(bytes.size(), std::max<qsizetype>(room, 0))));
    if (!size_ && buffer_.size() >= 4) {
        size_ = qFromLittleEndian<quint32>(buffer_.constData());
        if (*size_ > MaxRemoteKeyBytes)
            return state_ = State::Refused;
    }
    if (size_ && buffer_.size() - 4 >= qsizetype(*size_))
        state_ = State::Complete;
    return state_;
}

QString RemoteKeyFrame::text() const {
    if (state_ != State::Complete)
        return {};
    // Only the counted bytes are decoded; anything read past them is ignored.
    QString text = DecodeCp932(QByteArrayView(buffer_).sliced(4, qsizetype(*size_)));
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul); // the sender counts the closing NUL
    return text;
}

} // namespace sorano
