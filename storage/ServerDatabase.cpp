/*
 * Connects Qt's PostgreSQL driver to the server that ServerSettings names, and brings one part's
 * schema up to date. open stores the part and calls upgrade, which runs in SqlStore::transaction.
 * That transaction begins through beginWrite here, so an upgrade holds the part's lock and then
 * the shared schema lock until it commits or rolls back. Reachable is open with no steps on a
 * throwaway object.
 */
#include "storage/ServerDatabase.h"

#include <QSqlError>
#include <QVariant>

namespace sorano {

namespace {

// The connection options for libpq: no password among them, ever.
QString ConnectOptions(const ServerSettings& settings) {
    // A three-second connect timeout keeps an unreachable server from stalling open. The options
    // are joined with semicolons, the separator Qt's PostgreSQL driver reads.
    QStringList options{QStringLiteral("connect_timeout=3"), QStringLiteral("application_name=sorano")};
    if (!settings.sslmode.isEmpty())
        options << QStringLiteral("sslmode=") + settings.sslmode;
    return options.join(u';');
}

// The key every station's upgrade takes before it looks at the schema's version.
constexpr qint64 SchemaLockKey = 0x536f726e; // "Sorn"

} // namespace

ServerDatabase::ServerDatabase() : SqlStore(QStringLiteral("server")) {}

bool ServerDatabase::open(const ServerSettings& settings, const QString& part, const SchemaSteps& steps) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        error_ = QStringLiteral("PostgreSQL のドライバ（libqt6sql6-psql）がありません。");
        return false;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection_);
    db.setHostName(settings.host);
    db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setConnectOptions(ConnectOptions(settings));
    if (!db.open()) {
        error_ = QStringLiteral("サーバー %1 に接続できません: %2").arg(settings.description(), ErrorText(db.lastError()));
        return false;
    }
    // Set before upgrade, because upgrade's transaction calls beginWrite, which takes its lock on
    // part_.
    part_ = part;
    // The server's notices ("already exists, skipping") are not for the user.
    QSqlQuery quiet(db);
    quiet.exec(QStringLiteral("SET client_min_messages TO warning"));
    return upgrade(part, steps);
}

bool ServerDatabase::Reachable(const ServerSettings& settings, QString* problem) {
    ServerDatabase probe;
    // With no steps, the upgrade still creates sorano_schema if it is missing and records the part
    // "probe" at version 0.
    const bool ok = probe.open(settings, QStringLiteral("probe"), {});
    if (!ok && problem)
        *problem = probe.error();
    return ok;
}

bool ServerDatabase::upgrade(const QString& part, const SchemaSteps& steps) {
    return transaction([&] {
        QSqlQuery query(database());
        // Held until the transaction ends and shared by every part and station, so only one at a
        // time creates the table and reads and raises a version.
        query.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(?)"));
        query.addBindValue(SchemaLockKey);
        if (!exec(query) ||
            !exec(query, QStringLiteral("CREATE TABLE IF NOT EXISTS sorano_schema (part TEXT PRIMARY KEY,"
                                        " version INTEGER NOT NULL)")))
            return false;
        query.prepare(QStringLiteral("SELECT version FROM sorano_schema WHERE part = ?"));
        query.addBindValue(part);
        if (!exec(query))
            return false;
        const int version = query.next() ? query.value(0).toInt() : 0;
        query.finish();
        // Example: with 3 steps, a stored version of 4 is refused, while a stored 3 runs no step
        // and writes 3 again.
        if (version > steps.size()) {
            error_ = QStringLiteral("サーバーのデータベース（%1）は、この版より新しい Sorano が作りました。"
                                    "Sorano を新しくしてください。")
                         .arg(part);
            return false;
        }
        // Example: a stored version of 1 with 3 steps runs every statement of steps[1] and then
        // steps[2]. A failure rolls all of it back, the new table included.
        for (qsizetype step = version; step < steps.size(); ++step)
            for (const QString& statement : steps[step])
                if (!exec(query, statement))
                    return false;
        query.prepare(QStringLiteral("INSERT INTO sorano_schema (part, version) VALUES (?, ?)"
                                     " ON CONFLICT (part) DO UPDATE SET version = excluded.version"));
        query.addBindValue(part);
        query.addBindValue(int(steps.size()));
        return exec(query);
    });
}

bool ServerDatabase::beginWrite(QSqlQuery& control) {
    if (!exec(control, QStringLiteral("BEGIN")))
        return false;
    // Writers of one store wait for each other, as on a file: two stations that make the same
    // group at once make it once.
    control.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"));
    // hashtext keys the lock on the part's name, so writers of different parts do not wait for
    // each other.
    control.addBindValue(QStringLiteral("sorano:") + part_);
    if (exec(control))
        return true;
    // Ends the open transaction so the connection is not left inside it; error_ keeps the failed
    // lock's message.
    control.exec(QStringLiteral("ROLLBACK"));
    return false;
}

} // namespace sorano
