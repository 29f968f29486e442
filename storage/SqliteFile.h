#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

namespace sorano {

// One of our own SQLite files, through Qt SQL: write-ahead log, foreign keys on, a short wait
// when another program holds the file, and the schema version in user_version. Each schema
// step is a list of statements, applied in one transaction, so a file is either at the old
// version or at the new one. A file of a newer version than the program knows is refused.
class SqliteFile {
public:
    using SchemaSteps = QList<QStringList>; // step i brings version i to version i + 1

    SqliteFile();
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens (creating it and its folder when missing) and brings the schema up to date. False
    // with error() set when that fails.
    bool open(const QString& path, const SchemaSteps& steps);
    QSqlDatabase database() const;
    QString error() const { return error_; }
    QString path() const { return path_; }

    // Runs `work` in one transaction: committed when it returns true, else rolled back.
    bool transaction(const std::function<bool()>& work);

private:
    QString connection_;
    QString path_;
    QString error_;
};

} // namespace sorano
