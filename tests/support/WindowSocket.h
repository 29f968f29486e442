#pragma once

// Whether the program whose window bears `title` receives remote key messages in the runtime
// folder `runtime`: its socket is there once its window is set up, and it answers once its
// window is ready to act on a message.

#include "companions/RemoteKeySender.h"

#include <QCryptographicHash>
#include <QFile>
#include <QString>

inline bool WindowSocketExists(const QString& runtime, const QString& title) {
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QFile::exists(runtime + "/pipitworks/" + QString::fromLatin1(hash) + ".sock");
}

// Sends the message that asks nothing ("SEND") and tells whether the window answered it: its
// program has started and its event loop runs.
inline bool WindowAnswers(const QString& runtime, const QString& title, int timeoutMs = 2000) {
    const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    const bool answered =
        sorano::SendRemoteKey(title, QStringLiteral("SEND"), timeoutMs) == sorano::SendOutcome::Handled;
    qputenv("XDG_RUNTIME_DIR", before);
    return answered;
}
