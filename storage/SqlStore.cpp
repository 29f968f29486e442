/*
 * Base of both engines: each object owns a Qt connection under a unique name, a cache of prepared
 * queries and the last error. Every exec copies a failure's text into error_. transaction wraps
 * work between the subclass's beginWrite and COMMIT or ROLLBACK, and fillNullColumn runs its
 * writes through transaction.
 */
#include "storage/SqlStore.h"

#include <QSqlError>
#include <QUuid>
#include <QVariant>

namespace sorano {

// The UUID keeps two stores of one kind from sharing a Qt connection.
SqlStore::SqlStore(const QString& kind)
    : connection_(kind + u'-' + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

SqlStore::~SqlStore() {
    prepared_.clear(); // the queries go before their connection
    // The connection may never have been added, as when a server store stops at its driver check.
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QSqlDatabase SqlStore::database() const { return QSqlDatabase::database(connection_, false); }

QString SqlStore::ErrorText(const QSqlError& error) {
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.replace(u'\n', u' ').trimmed();
}

QSqlQuery& SqlStore::prepared(const QString& statement) const {
    auto found = prepared_.find(statement);
    if (found == prepared_.end()) {
        found = prepared_.insert(statement, QSqlQuery(database()));
        found->setForwardOnly(true); // read once, row by row: no cache of the rows
        found->prepare(statement);
    }
    return *found;
}

bool SqlStore::exec(QSqlQuery& query) const {
    if (query.exec())
        return true;
    error_ = ErrorText(query.lastError());
    return false;
}

bool SqlStore::exec(QSqlQuery& query, const QString& statement) const {
    if (query.exec(statement))
        return true;
    error_ = ErrorText(query.lastError());
    return false;
}

bool SqlStore::transaction(const std::function<bool()>& work) {
    QSqlQuery control(database());
    if (!beginWrite(control))
        return false;
    // Cleared after beginWrite so that an error left over from earlier cannot be reported for this
    // work.
    error_.clear();
    if (work() && exec(control, QStringLiteral("COMMIT")))
        return true;
    const QString failure = error_;
    control.exec(QStringLiteral("ROLLBACK"));
    // Work that returns false without a database error still gets a message.
    error_ = failure.isEmpty() ? QStringLiteral("変更を取り消しました。") : failure;
    return false;
}

bool SqlStore::fillNullColumn(const QString& table, const QString& column, const QString& columns,
                              const std::function<QString(const QSqlQuery& row)>& compute) {
    QSqlQuery probe(database());
    // A cheap check comes first: with no NULL row, no write transaction is begun.
    if (!exec(probe, QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1").arg(table, column)))
        return false;
    if (!probe.next())
        return true;
    probe.finish();
    return transaction([&] {
        QList<std::pair<QVariant, QString>> values;
        {
            QSqlQuery rows(database());
            rows.setForwardOnly(true);
            if (!exec(rows, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NULL").arg(columns, table, column)))
                return false;
            while (rows.next())
                values.append({rows.value(0), compute(rows)});
        }
        QSqlQuery update(database());
        // The first name in columns is the key: columns "id, name" gives "UPDATE t SET c = ? WHERE
        // id = ?", bound with each row's computed value and its first column.
        update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                           .arg(table, column, columns.section(u',', 0, 0).trimmed()));
        for (const auto& [key, value] : values) {
            update.addBindValue(value);
            update.addBindValue(key);
            if (!exec(update))
                return false;
        }
        return true;
    });
}

} // namespace sorano
