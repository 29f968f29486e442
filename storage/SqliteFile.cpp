#include "storage/SqliteFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace sorano {

SqliteFile::SqliteFile()
    : connection_(QStringLiteral("sqlite-") + QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

SqliteFile::~SqliteFile() {
    if (QSqlDatabase::contains(connection_)) {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }
}

QSqlDatabase SqliteFile::database() const { return QSqlDatabase::database(connection_, false); }

bool SqliteFile::open(const QString& path, const SchemaSteps& steps) {
    path_ = path;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSqlDatabase db = QSqlDatabase::contains(connection_)
                          ? database()
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    db.setDatabaseName(path);
    if (!db.open()) {
        error_ = db.lastError().text();
        return false;
    }
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA busy_timeout=3000"));
    query.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        error_ = query.lastError().text();
        return false;
    }
    int version = 0;
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        error_ = query.lastError().text(); // not a database at all
        return false;
    }
    version = query.value(0).toInt();
    if (version > steps.size()) {
        error_ = QStringLiteral("%1 は新しい版のプログラムで作られています（版 %2）。").arg(path).arg(version);
        return false;
    }
    if (version < 0) { // no program of ours writes that
        error_ = QStringLiteral("%1 はこのプログラムのファイルではありません（版 %2）。").arg(path).arg(version);
        return false;
    }
    for (; version < steps.size(); ++version) {
        const QStringList& statements = steps[version];
        const bool done = transaction([&] {
            QSqlQuery step(db);
            for (const QString& statement : statements) {
                if (!step.exec(statement)) {
                    error_ = step.lastError().text();
                    return false;
                }
            }
            return step.exec(QStringLiteral("PRAGMA user_version=%1").arg(version + 1));
        });
        if (!done)
            return false;
    }
    return true;
}

bool SqliteFile::transaction(const std::function<bool()>& work) {
    QSqlDatabase db = database();
    if (!db.transaction()) {
        error_ = db.lastError().text();
        return false;
    }
    if (work() && db.commit())
        return true;
    if (error_.isEmpty())
        error_ = db.lastError().text();
    db.rollback();
    return false;
}

} // namespace sorano
