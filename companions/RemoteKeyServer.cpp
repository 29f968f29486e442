#include "companions/RemoteKeyServer.h"

#include "companions/RemoteKeyFrame.h"
#include "companions/RemoteKeyMessage.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

#include <cerrno>

#include <sys/socket.h>
#include <sys/stat.h>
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

// Makes the socket folder with parents and mode 0700, or checks that the one found is a real
// folder of this user that nobody else can enter (it may lie in a shared place such as /tmp).
bool MakePrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno == ENOENT) {
        QDir().mkpath(QFileInfo(folder).path());
        ::mkdir(path.constData(), 0700);
    }
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 0077) == 0;
}

} // namespace

// Reads one message from a peer as its bytes arrive. The peer has a few seconds to deliver
// it; handling it is not limited, so the timer stops once the message is whole. The message
// is handed to the server through the event queue: its handler may open a question with an
// event loop of its own, during which the peer can go away and its socket be deleted, and
// nothing of this reception may then be on the stack.
class RemoteKeyReception : public QObject {
public:
    RemoteKeyReception(QLocalSocket* socket, RemoteKeyServer* server)
        : QObject(socket), socket_(socket), server_(server) {
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, socket_, &QLocalSocket::abort);
        deadline_.start(MessageTimeoutMs);
        connect(socket_, &QLocalSocket::readyRead, this, &RemoteKeyReception::read);
        connect(socket_, &QLocalSocket::disconnected, socket_, &QObject::deleteLater);
        read();
    }

private:
    void read() {
        if (frame_.state() != RemoteKeyFrame::State::Incomplete)
            return;
        switch (frame_.feed(socket_->readAll())) {
        case RemoteKeyFrame::State::Incomplete:
            return;
        case RemoteKeyFrame::State::Refused:
            deadline_.stop();
            socket_->abort();
            return;
        case RemoteKeyFrame::State::Complete:
            break;
        }
        deadline_.stop();
        QMetaObject::invokeMethod(
            server_,
            [server = server_, peer = QPointer<QLocalSocket>(socket_), text = frame_.text()] {
                server->handle(peer, text);
            },
            Qt::QueuedConnection);
    }

    QLocalSocket* socket_;
    RemoteKeyServer* server_;
    RemoteKeyFrame frame_;
    QTimer deadline_;
};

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
    if (folder != PreferredRemoteKeySocketFolder()) {
        QTextStream(stderr) << "sorano: the runtime folder's name is too long for a socket; "
                               "receiving messages in "
                            << folder << " instead\n";
    }
    if (!MakePrivateFolder(folder)) {
        error_ = QStringLiteral("%1 is not a folder of this user alone").arg(folder);
        return false;
    }
    const QString path = RemoteKeySocketPath(title_);
    if (QFile::exists(path)) {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(500)) {
            probe.abort();
            error_ = QStringLiteral("another program receives as %1 already").arg(title_);
            return false;
        }
        QLocalServer::removeServer(path);
    }
    if (!server_.listen(path)) {
        error_ = server_.errorString();
        return false;
    }
    return true;
}

void RemoteKeyServer::close() {
    if (server_.isListening())
        server_.close();
}

void RemoteKeyServer::handle(QPointer<QLocalSocket> peer, const QString& text) {
    emit textReceived(text);
    // The handler may have run an event loop: the peer may be gone, and with it its socket.
    if (peer && peer->state() == QLocalSocket::ConnectedState) {
        peer->write("\x01", 1);
        peer->flush();
        peer->disconnectFromServer();
    }
}

void RemoteKeyServer::acceptConnections() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (!PeerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        new RemoteKeyReception(socket, this);
    }
}

} // namespace sorano
