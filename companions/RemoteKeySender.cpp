/*
 * Delivers one remote key to the server of another window and turns its one-byte reply into an
 * outcome.
 */
#include "companions/RemoteKeySender.h"

#include "companions/RemoteKeyMessage.h"

#include <QElapsedTimer>
#include <QLocalSocket>

namespace sorano {

SendOutcome SendRemoteKey(const QString& title, const QString& text, int timeoutMs) {
    const std::optional<QByteArray> message = EncodeRemoteKeyMessage(text);
    if (!message)
        return SendOutcome::Refused;
    // A socket in a folder that another user could have made is nobody's to trust.
    if (!IsPrivateSocketFolder(RemoteKeySocketFolder()))
        return SendOutcome::NoWindow;
    QLocalSocket socket;
    socket.connectToServer(RemoteKeySocketPath(title));
    // Connecting gets one second of its own, apart from timeoutMs.
    if (!socket.waitForConnected(1000))
        return SendOutcome::NoWindow;
    socket.write(*message);
    QElapsedTimer timer;
    timer.start();
    while (socket.bytesAvailable() < 1) {
        const qint64 left = timeoutMs - timer.elapsed();
        if (left <= 0)
            return SendOutcome::NotAnswered;
        // A wait that fails while still connected is a timeout; a dropped connection means the
        // receiver refused.
        if (!socket.waitForReadyRead(int(left)))
            return socket.state() == QLocalSocket::ConnectedState ? SendOutcome::NotAnswered
                                                                  : SendOutcome::Refused;
    }
    char answer = 0;
    socket.read(&answer, 1);
    // RemoteKeyServer::handle writes the byte 1 after its handler has run; any other byte counts
    // as refused.
    return answer == 1 ? SendOutcome::Handled : SendOutcome::Refused;
}

} // namespace sorano
