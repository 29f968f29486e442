#include "companions/RemoteKeyServer.h"

#include "companions/RemoteKeyFrame.h"
#include "companions/RemoteKeyMessage.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

#include <sys/socket.h>
#include <unistd.h>

namespace sorano {

namespace {

// A peer gets this long to deliver its whole message.
constexpr int MessageTimeoutMs = 5000;

bool PeerIsSameUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &length) != 0)
        return false;
    return credentials.uid == getuid();
}

// Reads one message from a peer as its bytes arrive, then answers.
class Reception : public QObject {
public:
    Reception(QLocalSocket* socket, RemoteKeyServer* server) : QObject(socket), socket_(socket) {
        QTimer::singleShot(MessageTimeoutMs, this, [this] { socket_->abort(); });
        connect(socket_, &QLocalSocket::readyRead, this, [this, server] { read(server); });
        connect(socket_, &QLocalSocket::disconnected, socket_, &QObject::deleteLater);
        read(server);
    }

private:
    void read(RemoteKeyServer* server) {
        if (frame_.state() != RemoteKeyFrame::State::Incomplete)
            return;
        switch (frame_.feed(socket_->readAll())) {
        case RemoteKeyFrame::State::Incomplete:
            return;
        case RemoteKeyFrame::State::Refused:
            socket_->abort();
            return;
        case RemoteKeyFrame::State::Complete:
            break;
        }
        emit server->textReceived(frame_.text());
        if (socket_->state() == QLocalSocket::ConnectedState) {
            socket_->write("\x01", 1);
            socket_->flush();
            socket_->disconnectFromServer();
        }
    }

    QLocalSocket* socket_;
    RemoteKeyFrame frame_;
};

} // namespace

RemoteKeyServer::RemoteKeyServer(QString title, QObject* parent)
    : QObject(parent), title_(std::move(title)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &RemoteKeyServer::acceptConnections);
}

RemoteKeyServer::~RemoteKeyServer() {
    close();
}

bool RemoteKeyServer::listen() {
    const QString folder = RemoteKeySocketFolder();
    if (!QDir(folder).exists()) {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString path = RemoteKeySocketPath(title_);
    if (QFile::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false; // a live window of this title receives already
        }
        QLocalServer::removeServer(path);
    }
    return server_.listen(path);
}

void RemoteKeyServer::close() {
    if (server_.isListening())
        server_.close();
}

void RemoteKeyServer::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!PeerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new Reception(socket, this);
    }
}

} // namespace sorano
