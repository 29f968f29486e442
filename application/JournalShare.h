#pragma once

#include "storage/ServerSettings.h"

#include <QString>

namespace sorano {

// The print journal shared by the stations of a shop: every station writes its own journal on
// its own disk first, so printing never waits for the server nor stops without it; its rows
// are then sent to the server's one table, each with the station's name, and sent again only
// when their status changes (a job that was "sending" and is now "sent"). A row goes into the
// server's table once, however often it is sent: the station and its own id name it there.
class JournalShare {
public:
    JournalShare(QString localPath, ServerSettings server);

    // Sends the rows not yet on the server, or changed since. The rows sent; -1, with error()
    // saying why, when the server cannot be reached (the rows wait for the next time).
    int send();
    // The rows of this station that the server does not have as they are; -1 when the local
    // journal cannot be read.
    int waiting() const;
    QString error() const { return error_; }

private:
    QString localPath_;
    ServerSettings server_;
    QString error_;
};

// The shared journal of the data folder's database.ini: sends what waits, when a server is
// named. Nothing is done, and nothing said, without one. The rows sent, or -1.
int ShareJournal(const QString& dataFolder, QString* error = nullptr);

} // namespace sorano
