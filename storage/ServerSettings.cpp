/*
 * Reads the [server] group of database.ini into ServerSettings and checks each field before any of
 * it reaches the driver. A missing file yields nothing with problem untouched, so the caller falls
 * back to the PC's files. A bad field yields nothing with problem set through wrong, naming the
 * file and the key.
 */
#include "storage/ServerSettings.h"

#include <QFileInfo>
#include <QSysInfo>
#include <QRegularExpression>
#include <QSettings>

namespace sorano {

QString ServerSettings::description() const {
    // Example: user station1, host db, port 5432 and database sorano give
    // "station1@db:5432/sorano".
    return QStringLiteral("%1@%2:%3/%4").arg(user, host).arg(port).arg(database);
}

QString ServerSettingsPath(const QString& dataFolder) { return dataFolder + QStringLiteral("/database.ini"); }

std::optional<ServerSettings> ReadServerSettings(const QString& dataFolder, QString* problem) {
    const QString path = ServerSettingsPath(dataFolder);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    // Each message starts with the key's name, so it reads as the file, the group and then the
    // key.
    const auto wrong = [&](const QString& what) -> std::optional<ServerSettings> {
        if (problem)
            *problem = QStringLiteral("%1 の [server] の %2").arg(path, what);
        return std::nullopt;
    };
    QSettings ini(path, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return wrong(QStringLiteral("を読めません。"));
    ini.beginGroup(QStringLiteral("server"));
    ServerSettings settings;
    settings.host = ini.value(QStringLiteral("host")).toString().trimmed();
    settings.database = ini.value(QStringLiteral("database")).toString().trimmed();
    settings.user = ini.value(QStringLiteral("user")).toString().trimmed();
    settings.sslmode = ini.value(QStringLiteral("sslmode")).toString().trimmed();
    settings.station = ini.value(QStringLiteral("station")).toString().trimmed();
    bool number = true;
    // An absent key means 5432; a value such as "54x" clears number and is refused below.
    const QString port = ini.value(QStringLiteral("port"), QStringLiteral("5432")).toString().trimmed();
    settings.port = port.toInt(&number);
    // The key's presence alone is refused, even with an empty value.
    if (ini.contains(QStringLiteral("password")))
        return wrong(QStringLiteral("password は使いません。パスワードは ~/.pgpass に書いてください。"));
    // Names go to the driver as connection options: plain names only, never option syntax.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_.\\-/]+$"));
    // The pattern allows only letters, digits, _ . - and /, so a socket folder such as
    // /var/run/postgresql passes while spaces or '=' fail.
    if (settings.host.isEmpty() || !plainName.match(settings.host).hasMatch())
        return wrong(QStringLiteral("host（サーバーの名前かソケットのフォルダ）が正しくありません。"));
    if (!number || settings.port < 1 || settings.port > 65535)
        return wrong(QStringLiteral("port（1〜65535 の数）が正しくありません。"));
    if (settings.database.isEmpty() || !plainName.match(settings.database).hasMatch())
        return wrong(QStringLiteral("database（データベースの名前）が正しくありません。"));
    if (settings.user.isEmpty() || !plainName.match(settings.user).hasMatch())
        return wrong(QStringLiteral("user（ユーザーの名前）が正しくありません。"));
    static const QStringList modes = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                      QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    // An empty sslmode is left to libpq's default. The match is case-sensitive, so "Require"
    // fails.
    if (!settings.sslmode.isEmpty() && !modes.contains(settings.sslmode))
        return wrong(QStringLiteral("sslmode は %1 のどれかです。").arg(modes.join(QStringLiteral("、"))));
    if (settings.station.isEmpty())
        settings.station = QSysInfo::machineHostName();
    return settings;
}

} // namespace sorano
