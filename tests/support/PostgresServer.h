#pragma once

// A PostgreSQL server of the test's own: a cluster made with initdb in a temporary folder,
// started listening on a Unix socket there only (no TCP port), as an unprivileged user (the
// server refuses root; a test run as root starts it as "nobody"), and stopped when the object
// goes. No system service is used. running() is false, with error() saying why, when the
// server programs are not installed or do not start.

#include "storage/ServerSettings.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

class PostgresServer {
public:
    static constexpr int Port = 5432; // the number in the socket's name; nothing listens on TCP
    static constexpr const char* Superuser = "sorano_test";

    PostgresServer() {
        const QStringList found = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (found.isEmpty()) {
            error_ = QStringLiteral("PostgreSQL server programs are not installed (/usr/lib/postgresql)");
            return;
        }
        bin_ = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(found.last());
        folder_ = dir_.path() + QStringLiteral("/pg");
        QDir().mkpath(folder_ + QStringLiteral("/socket"));
        if (::geteuid() == 0) {
            // The server's user must reach its folder: the temporary folder is passed through,
            // the cluster's folder is its own.
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody) {
                error_ = QStringLiteral("no user nobody to run the server as");
                return;
            }
            runAs_ = QStringLiteral("nobody");
            ::chmod(dir_.path().toLocal8Bit().constData(), 0711);
            for (const QString& path : {folder_, folder_ + QStringLiteral("/socket")})
                if (::chown(path.toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
                    error_ = QStringLiteral("cannot hand %1 to nobody").arg(path);
                    return;
                }
        }
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-A"),
                                             QStringLiteral("trust"), QStringLiteral("-U"), QString::fromLatin1(Superuser),
                                             QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C")}) ||
            !run(QStringLiteral("pg_ctl"),
                 {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-l"), folder_ + QStringLiteral("/log"),
                  QStringLiteral("-w"), QStringLiteral("-o"),
                  QStringLiteral("-c listen_addresses='' -k %1 -p %2").arg(socketFolder()).arg(Port), QStringLiteral("start")}))
            return;
        started_ = true;
    }

    ~PostgresServer() {
        if (started_)
            run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-m"),
                                            QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    bool running() const { return started_; }
    QString error() const { return error_; }
    QString socketFolder() const { return folder_ + QStringLiteral("/socket"); }

    // Stops the server for a while, as a network or the server going away does.
    bool stop() {
        started_ = !run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-m"),
                                                    QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
        return !started_;
    }
    bool start() {
        started_ = run(QStringLiteral("pg_ctl"),
                       {QStringLiteral("-D"), folder_ + QStringLiteral("/data"), QStringLiteral("-l"), folder_ + QStringLiteral("/log"),
                        QStringLiteral("-w"), QStringLiteral("-o"),
                        QStringLiteral("-c listen_addresses='' -k %1 -p %2").arg(socketFolder()).arg(Port), QStringLiteral("start")});
        return started_;
    }

    // A new empty database on the server, and the settings that reach it.
    sorano::ServerSettings createDatabase(const QString& name) {
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("postgres-admin"));
            admin.setHostName(socketFolder());
            admin.setPort(Port);
            admin.setUserName(QString::fromLatin1(Superuser));
            admin.setDatabaseName(QStringLiteral("postgres"));
            if (admin.open())
                QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
            else
                error_ = admin.lastError().text();
            admin.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("postgres-admin"));
        sorano::ServerSettings settings;
        settings.host = socketFolder();
        settings.port = Port;
        settings.database = name;
        settings.user = QString::fromLatin1(Superuser);
        settings.station = QStringLiteral("test-station");
        return settings;
    }

private:
    bool run(const QString& program, const QStringList& arguments) {
        QProcess process;
        QStringList line = arguments;
        QString executable = bin_ + u'/' + program;
        if (!runAs_.isEmpty()) {
            line = QStringList{QStringLiteral("-u"), runAs_, QStringLiteral("--"), executable} + arguments;
            executable = QStringLiteral("runuser");
        }
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(folder_);
        process.start(executable, line);
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            error_ = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()).left(2000));
            return false;
        }
        return true;
    }

    QTemporaryDir dir_;
    QString bin_;
    QString folder_;
    QString runAs_;
    QString error_;
    bool started_ = false;
};
