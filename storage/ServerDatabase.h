#pragma once

#include "storage/ServerSettings.h"
#include "storage/SqlStore.h"


namespace sorano {

// A shop's shared PostgreSQL database, through Qt SQL (QPSQL). Each store keeps its schema in
// steps, versioned by its name in the table sorano_schema; the steps still missing are applied
// in one transaction under an advisory lock, so two stations that start at once upgrade it
// once. A version newer than the program knows is refused, as the SQLite files' are.
class ServerDatabase : public SqlStore {
public:
    ServerDatabase();

    // Connects and brings the schema of `part` ("notes", "journal", "addressbook") up to date.
    // Write transactions of one part wait for each other, from every station.
    // False with error() set, in the user's words, when the server cannot be reached or the
    // schema cannot be used.
    bool open(const ServerSettings& settings, const QString& part, const SchemaSteps& steps);
    // Whether the server answers, and why not.
    static bool Reachable(const ServerSettings& settings, QString* problem);

    Engine engine() const override { return Engine::Server; }

protected:
    // BEGIN, and the part's advisory lock: the writers of one part wait for each other.
    bool beginWrite(QSqlQuery& control) override;

private:
    bool upgrade(const QString& part, const SchemaSteps& steps);

    QString part_;
};

} // namespace sorano
