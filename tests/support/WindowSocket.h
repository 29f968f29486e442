#pragma once

// Whether the program whose window bears `title` receives remote key messages in the runtime
// folder `runtime`: its socket is there once its window is set up.

#include <QCryptographicHash>
#include <QFile>
#include <QString>

inline bool WindowSocketExists(const QString& runtime, const QString& title) {
    const QByteArray hash = QCryptographicHash::hash(title.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QFile::exists(runtime + "/pipitworks/" + QString::fromLatin1(hash) + ".sock");
}
