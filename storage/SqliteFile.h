#pragma once

#include "storage/SqlStore.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>


namespace sorano {

// One of our own SQLite files, through Qt SQL: write-ahead log, foreign keys on, the schema
// version in user_version and our mark in application_id. Each schema step is a list of
// statements; the steps still missing are applied in one transaction, so a file is either at
// the old version or at the new one. A file of a newer version, or one that another program
// made, is refused and left as it is.
//
// Several programs may use one file at once: every write transaction starts as a writer
// (BEGIN IMMEDIATE) and waits for another writer for a few seconds instead of failing.
class SqliteFile : public SqlStore {
public:
    // The mark in application_id of every SQLite file of ours.
    static constexpr int ApplicationId = 0x536f726e; // "Sorn"
    // How long a writer waits for another one.
    static constexpr int BusyTimeoutMs = 10000;

    SqliteFile();
    Engine engine() const override { return Engine::Sqlite; }

    // Opens (creating it and its folder when missing, private to the user) and brings the
    // schema up to date. False with error() set when that fails.
    bool open(const QString& path, const SchemaSteps& steps);
    QString path() const { return path_; }

protected:
    bool beginWrite(QSqlQuery& control) override;

private:
    bool checkOwnership(QSqlQuery& query, int knownVersions);
    bool useWriteAheadLog(QSqlQuery& query);
    bool upgrade(const SchemaSteps& steps);

    QString path_;
};

} // namespace sorano
