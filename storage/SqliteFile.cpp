#include "storage/SqliteFile.h"

#include "core/PrivateFiles.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>
#include <QVariant>

namespace sorano {

namespace {

// The database's own words for a failure, on one line.
QString ErrorText(const QSqlError& error) {
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.replace(u'\n', u' ').trimmed();
}

int IntegerOf(QSqlQuery& query, const QString& statement, bool& ok) {
    ok = query.exec(statement) && query.next();
    const int value = ok ? query.value(0).toInt() : 0;
    query.finish(); // a statement left open would hold the transaction's commit
    return value;
}

} // namespace

SqliteFile::SqliteFile()
    : connection_(QStringLiteral("sqlite-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

SqliteFile::~SqliteFile() {
    prepared_.clear(); // the queries go before their connection
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QSqlDatabase SqliteFile::database() const { return QSqlDatabase::database(connection_, false); }

QSqlQuery& SqliteFile::prepared(const QString& statement) const {
    auto found = prepared_.find(statement);
    if (found == prepared_.end()) {
        found = prepared_.insert(statement, QSqlQuery(database()));
        found->setForwardOnly(true); // read once, row by row: no cache of the rows
        found->prepare(statement);
    }
    return *found;
}

bool SqliteFile::exec(QSqlQuery& query) const {
    if (query.exec())
        return true;
    error_ = ErrorText(query.lastError());
    return false;
}

bool SqliteFile::exec(QSqlQuery& query, const QString& statement) const {
    if (query.exec(statement))
        return true;
    error_ = ErrorText(query.lastError());
    return false;
}

// A file with tables is ours when it bears our mark, or when it bears none but a schema
// version (the files written before the mark was set); anything else is some other program's.
bool SqliteFile::checkOwnership(QSqlQuery& query, int knownVersions) {
    // One statement, so that the three are read from one state of the file, even while
    // another program is making it.
    const bool ok = query.exec(QStringLiteral(
                        "SELECT (SELECT user_version FROM pragma_user_version),"
                        " (SELECT application_id FROM pragma_application_id),"
                        " (SELECT count(*) FROM sqlite_master)")) &&
                    query.next();
    const int version = ok ? query.value(0).toInt() : 0;
    const int applicationId = ok ? query.value(1).toInt() : 0;
    const int tables = ok ? query.value(2).toInt() : 0;
    const QString failure = ErrorText(query.lastError());
    query.finish();
    if (!ok) {
        error_ = QStringLiteral("%1 はデータベースとして読めません（%2）。").arg(path_, failure);
        return false;
    }
    const bool marked = applicationId == ApplicationId;
    if ((applicationId != 0 && !marked) || (!marked && version == 0 && tables > 0) || version < 0) {
        error_ = QStringLiteral("%1 はこのプログラムのファイルではありません。").arg(path_);
        return false;
    }
    if (version > knownVersions) {
        error_ = QStringLiteral("%1 は新しい版のプログラムで作られています（版 %2）。").arg(path_).arg(version);
        return false;
    }
    return true;
}

// Switches the file to write-ahead logging. The switch needs the file alone for a moment and
// does not wait for another program by itself, so it is tried again for a while.
bool SqliteFile::useWriteAheadLog(QSqlQuery& query) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const bool ran = query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && query.next();
        const QString mode = ran ? query.value(0).toString() : QString();
        const QSqlError failure = query.lastError();
        query.finish();
        if (mode.compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0)
            return true;
        if (waited.elapsed() > BusyTimeoutMs) {
            error_ = ran ? QStringLiteral("%1 を共有できる形で開けません（%2）。").arg(path_, mode)
                         : ErrorText(failure);
            return false;
        }
        QThread::msleep(20);
    }
}

bool SqliteFile::open(const QString& path, const SchemaSteps& steps) {
    prepared_.clear();
    path_ = path;
    error_.clear();
    const QString folder = QFileInfo(path).absolutePath();
    if (!MakePrivateFolder(folder)) {
        error_ = QStringLiteral("フォルダ %1 を作れません。").arg(folder);
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? database()
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!db.open()) {
        error_ = ErrorText(db.lastError());
        return false;
    }
    QSqlQuery query(db);
    if (!checkOwnership(query, int(steps.size()))) {
        db.close();
        return false;
    }
    // The log and the shared-memory file are made with the file's own mode.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        KeepFilePrivate(path + suffix);
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    // A larger page cache keeps the indexes of a long import in memory.
    query.exec(QStringLiteral("PRAGMA cache_size=-16384"));
    if (!useWriteAheadLog(query))
        return false;
    return upgrade(steps);
}

// The steps are applied by the first program that gets to write; another one that opened the
// file at the same moment finds the version already raised once it may write.
bool SqliteFile::upgrade(const SchemaSteps& steps) {
    QSqlQuery query(database());
    bool ok = false;
    if (IntegerOf(query, QStringLiteral("PRAGMA user_version"), ok) >= steps.size() && ok) {
        if (IntegerOf(query, QStringLiteral("PRAGMA application_id"), ok) == ApplicationId && ok)
            return true;
    }
    return transaction([&] {
        if (!checkOwnership(query, int(steps.size())))
            return false;
        bool read = false;
        for (int version = IntegerOf(query, QStringLiteral("PRAGMA user_version"), read);
             read && version < steps.size(); ++version) {
            for (const QString& statement : steps[version]) {
                if (!exec(query, statement))
                    return false;
            }
            if (!exec(query, QStringLiteral("PRAGMA user_version=%1").arg(version + 1)))
                return false;
        }
        return read && exec(query, QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId));
    });
}

bool SqliteFile::fillNullColumn(const QString& table, const QString& column, const QString& columns,
                                const std::function<QString(const QSqlQuery& row)>& compute) {
    QSqlQuery probe(database());
    if (!exec(probe, QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NULL LIMIT 1").arg(table, column)))
        return false;
    if (!probe.next())
        return true;
    probe.finish();
    return transaction([&] {
        QList<std::pair<qint64, QString>> values;
        {
            QSqlQuery rows(database());
            rows.setForwardOnly(true);
            if (!exec(rows, QStringLiteral("SELECT %1 FROM %2 WHERE %3 IS NULL").arg(columns, table, column)))
                return false;
            while (rows.next())
                values.append({rows.value(0).toLongLong(), compute(rows)});
        }
        QSqlQuery update(database());
        const QString key = columns.section(u',', 0, 0).trimmed();
        update.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, key));
        for (const auto& [id, value] : values) {
            update.addBindValue(value);
            update.addBindValue(id);
            if (!exec(update))
                return false;
        }
        return true;
    });
}

bool SqliteFile::transaction(const std::function<bool()>& work) {
    QSqlQuery control(database());
    if (!exec(control, QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    error_.clear();
    if (work() && exec(control, QStringLiteral("COMMIT")))
        return true;
    const QString failure = error_;
    control.exec(QStringLiteral("ROLLBACK"));
    error_ = failure.isEmpty() ? QStringLiteral("変更を取り消しました。") : failure;
    return false;
}

} // namespace sorano
