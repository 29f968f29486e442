#pragma once

#include <QString>

#include <optional>

namespace sorano {

// A shop's shared database server, as "database.ini" in the data folder names it:
//   [server]
//   host=db.shop.lan          (a host name, or the folder of a Unix socket: /var/run/postgresql)
//   port=5432
//   database=sorano
//   user=station1
//   sslmode=require           (optional: disable, allow, prefer, require, verify-ca, verify-full)
//   station=packing-2         (optional: the station's name in the journal; the host name if not)
// No password is kept by us: libpq's own means supply it (PGPASSFILE, ~/.pgpass, PGPASSWORD).
struct ServerSettings {
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString sslmode;
    QString station;

    // "user@host:port/database", for messages.
    QString description() const;
};

QString ServerSettingsPath(const QString& dataFolder);

// The server of "database.ini": nothing when there is no such file (the SQLite files of this
// PC are used); nothing with `problem` set, in the user's words, when the file is wrong.
std::optional<ServerSettings> ReadServerSettings(const QString& dataFolder, QString* problem);

} // namespace sorano
