#include "companions/SingleInstance.h"

#include "companions/RemoteKeyMessage.h"
#include "companions/RemoteKeySender.h"
#include "core/Cp932Text.h"

#include <QCryptographicHash>
#include <QLockFile>
#include <QTimer>

namespace sorano {

namespace {

// How long a later start waits for the running one to take its argument.
constexpr int HandOverTimeoutMs = 5000;

} // namespace

SingleInstance::SingleInstance(const QString& program, QObject* parent)
    : QObject(parent), channel_(QStringLiteral("instance:") + program), server_(channel_) {
    // The running program answers at once and acts afterwards, so the later start ends
    // without waiting for a question the action may ask.
    connect(&server_, &RemoteKeyServer::textReceived, this, [this](const QString& argument) {
        QTimer::singleShot(0, this, [this, argument] { emit argumentReceived(argument); });
    });
}

bool SingleInstance::handOver(const QString& argument) {
    const QString folder = RemoteKeySocketFolder();
    if (!MakePrivateSocketFolder(folder))
        return false; // no place to meet: this start goes on alone
    // Two starts at the same moment: one after the other decides.
    const QByteArray hash =
        QCryptographicHash::hash(channel_.toUtf8(), QCryptographicHash::Sha1).toHex();
    QLockFile lock(folder + u'/' + QString::fromLatin1(hash) + QStringLiteral(".lock"));
    lock.tryLock(HandOverTimeoutMs);
    // An argument that the message cannot carry still brings the running window forward.
    const QString carried = IsCp932Storable(argument) ? argument : QString();
    if (SendRemoteKey(channel_, carried, HandOverTimeoutMs) == SendOutcome::Handled)
        return true;
    server_.listen();
    return false;
}

} // namespace sorano
