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
    ~SqliteFile() override;
    Engine engine() const override { return Engine::Sqlite; }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens (creating it and its folder when missing, private to the user) and brings the
    // schema up to date. False with error() set when that fails.
    bool open(const QString& path, const SchemaSteps& steps);
    QSqlDatabase database() const override;
    // Why the last thing that failed failed, in the database's own words.
    QString error() const override { return error_; }
    QString path() const { return path_; }

    // Runs `work` in one write transaction: committed when it returns true, else rolled back.
    bool transaction(const std::function<bool()>& work) override;
    // Fills `column` of `table` wherever it is NULL with what `compute` makes of the row read
    // as `columns` (a unique key first, then those), in one write transaction: for a column
    // computed in the program that a schema step adds to older rows. The rows are read
    // first, then written, so no query walks rows that change under it.
    bool fillNullColumn(const QString& table, const QString& column, const QString& columns,
                        const std::function<QString(const QSqlQuery& row)>& compute) override;
    // The query of `statement`, prepared once and kept for this file: for statements run once a
    // row in long loops (an import). Bind its values by place or name each time.
    QSqlQuery& prepared(const QString& statement) const override;
    // Runs a prepared query; when it fails, its error becomes error().
    bool exec(QSqlQuery& query) const override;
    // Runs a statement; when it fails, its error becomes error().
    bool exec(QSqlQuery& query, const QString& statement) const override;

private:
    bool checkOwnership(QSqlQuery& query, int knownVersions);
    bool useWriteAheadLog(QSqlQuery& query);
    bool upgrade(const SchemaSteps& steps);

    QString connection_;
    mutable QHash<QString, QSqlQuery> prepared_;
    QString path_;
    mutable QString error_;
};

} // namespace sorano
