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
// No more peers than this are served at once; more are closed straight away, so that a flood
// of idle connections cannot use up the program's file descriptors.
constexpr int MaxPeers = 16;
// What is read ahead of a peer: one whole message and a little. Bytes it sends after its
// message wait in the system's buffer until it has been answered.
constexpr qint64 ReadAheadBytes = MaxRemoteKeyBytes + 64;
// Marks a peer whose message has arrived whole.
constexpr const char* WholeMessage = "sorano-whole-message";
// How often the server makes sure that it still listens.
constexpr int ListenCheckMs = 2000;

bool PeerIsSameUser(const QLocalSocket& socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                   &length) != 0)
        return false;
    return credentials.uid == getuid();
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
        ++server_->peers_;
        socket_->setReadBufferSize(ReadAheadBytes);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, &RemoteKeyReception::drop);
        deadline_.start(MessageTimeoutMs);
        connect(socket_, &QLocalSocket::readyRead, this, &RemoteKeyReception::read);
        connect(socket_, &QLocalSocket::disconnected, socket_, &QObject::deleteLater);
        read();
    }

    ~RemoteKeyReception() override {
        if (server_)
            --server_->peers_;
    }

private:
    void drop() {
        deadline_.stop();
        socket_->abort();
        socket_->deleteLater();
    }

    void read() {
        if (frame_.state() != RemoteKeyFrame::State::Incomplete)
            return;
        switch (frame_.feed(socket_->readAll())) {
        case RemoteKeyFrame::State::Incomplete:
            return;
        case RemoteKeyFrame::State::Refused:
            drop();
            return;
        case RemoteKeyFrame::State::Complete:
            break;
        }
        deadline_.stop();
        socket_->setProperty(WholeMessage, true);
        QMetaObject::invokeMethod(
            server_,
            [server = server_, peer = QPointer<QLocalSocket>(socket_), text = frame_.text()] {
                server->handle(peer, text);
            },
            Qt::QueuedConnection);
    }

    QLocalSocket* socket_;
    QPointer<RemoteKeyServer> server_;
    RemoteKeyFrame frame_;
    QTimer deadline_;
};

RemoteKeyServer::RemoteKeyServer(QString title, QObject* parent)
    : QObject(parent), title_(std::move(title)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &RemoteKeyServer::acceptConnections);
    // The toolkit's server stops listening for good when accepting fails (no descriptor
    // left): it is opened again.
    listenCheck_.setInterval(ListenCheckMs);
    connect(&listenCheck_, &QTimer::timeout, this, [this] {
        if (!server_.isListening() && !listen())
            QTextStream(stderr) << "sorano: cannot receive messages as " << title_ << ": " << error_ << '\n';
    });
}

RemoteKeyServer::~RemoteKeyServer() {
    close();
}

bool RemoteKeyServer::listen() {
    const QString folder = RemoteKeySocketFolder();
    if (folder != PreferredRemoteKeySocketFolder() && !PreferredRemoteKeySocketFolder().isEmpty()) {
        QTextStream(stderr) << "sorano: the runtime folder's name is too long for a socket; "
                               "receiving messages in "
                            << folder << " instead\n";
    }
    if (!MakePrivateSocketFolder(folder)) {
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
    listenCheck_.start();
    return true;
}

void RemoteKeyServer::close() {
    listenCheck_.stop();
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
        waiting_.removeIf([](const QPointer<QLocalSocket>& peer) { return peer.isNull(); });
        // At the limit, the peer that has waited longest without a whole message makes room:
        // idle peers cannot keep a real one out for longer than it takes to arrive.
        while (peers_ >= MaxPeers && !waiting_.isEmpty()) {
            const QPointer<QLocalSocket> oldest = waiting_.takeFirst();
            if (oldest && !oldest->property(WholeMessage).toBool()) {
                oldest->abort();
                delete oldest; // its reception goes with it, and the count with that
            }
        }
        if (!PeerIsSameUser(*socket) || peers_ >= MaxPeers) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        waiting_.append(socket);
        new RemoteKeyReception(socket, this);
    }
}

} // namespace sorano
