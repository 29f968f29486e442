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

int IntegerOf(QSqlQuery& query, const QString& statement, bool& ok) {
    ok = query.exec(statement) && query.next();
    const int value = ok ? query.value(0).toInt() : 0;
    query.finish(); // a statement left open would hold the transaction's commit
    return value;
}

} // namespace

SqliteFile::SqliteFile() : SqlStore(QStringLiteral("sqlite")) {}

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
    forgetPrepared();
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

bool SqliteFile::beginWrite(QSqlQuery& control) { return exec(control, QStringLiteral("BEGIN IMMEDIATE")); }

} // namespace sorano
