#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

namespace sorano {

// Receives remote key messages for the window of one title: a local socket that takes a
// message from a program of the same user, hands its text on (textReceived, on this thread),
// then answers one byte so that the sender knows it was handled. Messages from other users,
// larger than a receiver takes, or not complete within a few seconds are dropped; at most a
// few peers are served at once, and a server that stopped listening listens again.
class RemoteKeyServer : public QObject {
    Q_OBJECT

public:
    explicit RemoteKeyServer(QString title, QObject* parent = nullptr);
    ~RemoteKeyServer() override;

    // Starts receiving; a stale socket of this title is replaced. False when another live
    // program already receives for this title, or the socket cannot be made.
    bool listen();
    // Stops receiving and removes the socket.
    void close();
    bool isListening() const { return server_.isListening(); }
    QString errorString() const { return error_; }

signals:
    void textReceived(const QString& text);

private:
    friend class RemoteKeyReception;
    void acceptConnections();
    // Hands a whole message on, then answers the peer if it is still there.
    void handle(QPointer<QLocalSocket> peer, const QString& text);

    QString title_;
    QLocalServer server_;
    QString error_;
    int peers_ = 0;                       // peers being served
    QList<QPointer<QLocalSocket>> waiting_; // the peers served, oldest first
    QTimer listenCheck_;
};

} // namespace sorano
