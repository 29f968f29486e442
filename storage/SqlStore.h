#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>

namespace sorano {

// A database of ours through Qt SQL: the file of one PC (SqliteFile), or a shop's server that
// several packing stations share (ServerDatabase). The stores talk to this; the SQL that
// differs between the two engines each store keeps in one place per engine.
class SqlStore {
public:
    enum class Engine { Sqlite, Server };
    using SchemaSteps = QList<QStringList>; // step i brings version i to version i + 1

    virtual ~SqlStore() = default;
    virtual Engine engine() const = 0;
    virtual QSqlDatabase database() const = 0;
    // Why the last thing that failed failed, in the database's own words.
    virtual QString error() const = 0;
    // Runs `work` in one write transaction: committed when it returns true, else rolled back.
    // Writers of other programs wait for each other.
    virtual bool transaction(const std::function<bool()>& work) = 0;
    // The query of `statement`, prepared once and kept: for statements run once a row.
    virtual QSqlQuery& prepared(const QString& statement) const = 0;
    // Runs a prepared query, or a statement; when it fails, its error becomes error().
    virtual bool exec(QSqlQuery& query) const = 0;
    virtual bool exec(QSqlQuery& query, const QString& statement) const = 0;
    // Fills `column` of `table` wherever it is NULL with what `compute` makes of the row read as
    // `columns` (a unique key first, named `key`, then those), in one write transaction.
    virtual bool fillNullColumn(const QString& table, const QString& column, const QString& columns,
                                const std::function<QString(const QSqlQuery& row)>& compute) = 0;
};

} // namespace sorano
