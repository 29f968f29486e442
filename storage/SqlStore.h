#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

class QSqlError;

namespace sorano {

// A database of ours through Qt SQL: the file of one PC (SqliteFile), or a shop's server that
// several packing stations share (ServerDatabase). The stores talk to this; the SQL that
// differs between the two engines each store keeps in one place per engine.
class SqlStore {
public:
    enum class Engine { Sqlite, Server };
    using SchemaSteps = QList<QStringList>; // step i brings version i to version i + 1

    SqlStore(const SqlStore&) = delete;
    SqlStore& operator=(const SqlStore&) = delete;
    virtual ~SqlStore();
    virtual Engine engine() const = 0;

    QSqlDatabase database() const;
    // Why the last thing that failed failed, in the database's own words.
    QString error() const { return error_; }
    // Runs `work` in one write transaction: committed when it returns true, else rolled back.
    // Writers of other programs wait for each other.
    bool transaction(const std::function<bool()>& work);
    // The query of `statement`, prepared once and kept: for statements run once a row, read
    // row by row.
    QSqlQuery& prepared(const QString& statement) const;
    // Runs a prepared query, or a statement; when it fails, its error becomes error().
    bool exec(QSqlQuery& query) const;
    bool exec(QSqlQuery& query, const QString& statement) const;
    // Fills `column` of `table` wherever it is NULL with what `compute` makes of the row read
    // as `columns` (a unique key first, then those), in one write transaction: for a column
    // computed in the program that a schema step adds to older rows. The rows are read first,
    // then written, so no query walks rows that change under it.
    bool fillNullColumn(const QString& table, const QString& column, const QString& columns,
                        const std::function<QString(const QSqlQuery& row)>& compute);

protected:
    // `kind` names the connections ("sqlite", "server").
    explicit SqlStore(const QString& kind);
    // Opens a write transaction, waiting for the writers of other programs; false with error()
    // set when it cannot.
    virtual bool beginWrite(QSqlQuery& control) = 0;
    // The database's own words for a failure, on one line.
    static QString ErrorText(const QSqlError& error);
    // Drops the prepared queries, before the connection opens anew.
    void forgetPrepared() { prepared_.clear(); }

    QString connection_;
    mutable QString error_;

private:
    mutable QHash<QString, QSqlQuery> prepared_;
};

} // namespace sorano
