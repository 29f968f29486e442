#pragma once

#include "storage/ServerSettings.h"
#include "storage/SqlStore.h"

#include <QHash>

namespace sorano {

// A shop's shared PostgreSQL database, through Qt SQL (QPSQL). Each store keeps its schema in
// steps, versioned by its name in the table sorano_schema; the steps still missing are applied
// in one transaction under an advisory lock, so two stations that start at once upgrade it
// once. A version newer than the program knows is refused, as the SQLite files' are.
class ServerDatabase : public SqlStore {
public:
    ServerDatabase();
    ~ServerDatabase() override;
    ServerDatabase(const ServerDatabase&) = delete;
    ServerDatabase& operator=(const ServerDatabase&) = delete;

    // Connects and brings the schema of `part` ("notes", "journal", "addressbook") up to date.
    // Write transactions of one part wait for each other, from every station.
    // False with error() set, in the user's words, when the server cannot be reached or the
    // schema cannot be used.
    bool open(const ServerSettings& settings, const QString& part, const SchemaSteps& steps);
    // Whether the server answers, and why not.
    static bool Reachable(const ServerSettings& settings, QString* problem);

    Engine engine() const override { return Engine::Server; }
    QSqlDatabase database() const override;
    QString error() const override { return error_; }
    bool transaction(const std::function<bool()>& work) override;
    QSqlQuery& prepared(const QString& statement) const override;
    bool exec(QSqlQuery& query) const override;
    bool exec(QSqlQuery& query, const QString& statement) const override;
    bool fillNullColumn(const QString& table, const QString& column, const QString& columns,
                        const std::function<QString(const QSqlQuery& row)>& compute) override;

private:
    bool upgrade(const QString& part, const SchemaSteps& steps);

    QString connection_;
    QString part_;
    mutable QHash<QString, QSqlQuery> prepared_;
    mutable QString error_;
};

} // namespace sorano
