// Several packing stations, one shop: the settings of the shared server (database.ini), and
// the delivery notes' numbers on a PostgreSQL server of the test's own, issued by two stations
// at once, a schema newer than the program, and a server that went away.

#include "companions/HandoffFiles.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "deliverynote/SellerSettings.h"
#include "storage/ServerDatabase.h"
#include "storage/ServerSettings.h"

#include "HomeEnvironment.h"
#include "PostgresServer.h"
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

void WriteIni(const QString& dataFolder, const QByteArray& text) {
    QDir().mkpath(dataFolder);
    QFile file(ServerSettingsPath(dataFolder));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A packing station: a home of its own whose database.ini names the server, with a slip
// handed over and the seller set.
struct Station {
    QTemporaryDir home;
    QString data() const { return home.path() + "/share/Sorano"; }

    explicit Station(const ServerSettings& server, const QString& name) {
        WriteIni(data(), QStringLiteral("[server]\nhost=%1\nport=%2\ndatabase=%3\nuser=%4\nstation=%5\n")
                             .arg(server.host)
                             .arg(server.port)
                             .arg(server.database, server.user, name)
                             .toUtf8());
        SlipRecord slip;
        slip.setField(Name(Recipient), QStringLiteral("山田太郎"));
        slip.setField(ItemLine(0), QStringLiteral("りんご"));
        [&] { QVERIFY(WriteDeliveryNoteHandoff(slip, data())); }();
        NoteSettings settings;
        settings.seller.name = QStringLiteral("ソラノ商店");
        [&] { QVERIFY(WriteNoteSettings(data(), settings)); }();
    }
    QProcess* issue(const QString& pdf) const {
        auto* kivana = new QProcess;
        kivana->setProcessEnvironment(HomeEnvironment(home.path()));
        kivana->start(KIVANA, {"--pdf", pdf, "--type", "seikyu"});
        return kivana;
    }
};

} // namespace

class SharedDatabaseTest : public QObject {
    Q_OBJECT

private slots:
    // database.ini: no file means this PC's files; a wrong file is said, naming the key; a
    // password is never taken from it; names cannot smuggle connection options.
    void serverSettings_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("problem"); // the key named, or empty when it is read
        QTest::newRow("all keys") << QByteArray("[server]\nhost=db.shop.lan\nport=5433\ndatabase=sorano\nuser=station1\nsslmode=require\n")
                                  << QString();
        QTest::newRow("a socket folder") << QByteArray("[server]\nhost=/var/run/postgresql\ndatabase=sorano\nuser=s1\n") << QString();
        QTest::newRow("a password") << QByteArray("[server]\nhost=db\ndatabase=d\nuser=u\npassword=secret\n") << "password";
        QTest::newRow("options in the host") << QByteArray("[server]\nhost=\"db sslmode=disable\"\ndatabase=d\nuser=u\n") << "host";
        QTest::newRow("no database") << QByteArray("[server]\nhost=db\nuser=u\n") << "database";
        QTest::newRow("port") << QByteArray("[server]\nhost=db\nport=99999\ndatabase=d\nuser=u\n") << "port";
        QTest::newRow("sslmode") << QByteArray("[server]\nhost=db\ndatabase=d\nuser=u\nsslmode=maybe\n") << "sslmode";
    }
    void serverSettings() {
        QFETCH(QByteArray, ini);
        QFETCH(QString, problem);
        QTemporaryDir data;
        QString found;
        QVERIFY(!ReadServerSettings(data.path(), &found) && found.isEmpty()); // no file
        WriteIni(data.path(), ini);
        const std::optional<ServerSettings> settings = ReadServerSettings(data.path(), &found);
        QCOMPARE(settings.has_value(), problem.isEmpty());
        if (problem.isEmpty()) {
            QVERIFY(!settings->station.isEmpty()); // the host name when none is given
            return;
        }
        QVERIFY2(found.contains(problem) && found.contains(ServerSettingsPath(data.path())), qPrintable(found));
    }

    // Two stations issue invoices at the same moment: every number once, none skipped; the
    // register lists them all at either station.
    void numbersAcrossStations() {
        PostgresServer server;
        QVERIFY2(server.running(), qPrintable(server.error()));
        const ServerSettings settings = server.createDatabase(QStringLiteral("shop"));
        Station first(settings, QStringLiteral("packing-1"));
        Station second(settings, QStringLiteral("packing-2"));
        QList<QProcess*> runs;
        for (int i = 0; i < 4; ++i) {
            runs << first.issue(first.home.filePath(QStringLiteral("a%1.pdf").arg(i)));
            runs << second.issue(second.home.filePath(QStringLiteral("b%1.pdf").arg(i)));
        }
        QSet<QString> numbers;
        for (QProcess* run : runs) {
            QVERIFY(run->waitForFinished(60000));
            QVERIFY2(run->exitCode() == 0, run->readAllStandardError().constData());
            numbers << QString::fromUtf8(run->readAllStandardOutput()).trimmed();
            delete run;
        }
        QCOMPARE(numbers.size(), 8);
        for (int n = 1; n <= 8; ++n)
            QVERIFY2(numbers.contains(QStringLiteral("No. %1").arg(n, 6, 10, QLatin1Char('0'))), qPrintable(QStringList(numbers.values()).join(u' ')));
        const ProgramRun list = RunProgram(KIVANA, {"--list"}, second.home.path());
        QCOMPARE(list.exitCode, 0);
        QCOMPARE(list.out.count(u'\n'), 8);
    }

    // A schema that a newer program made is refused; a server that went away issues nothing,
    // and says why.
    void newerSchemaAndAServerGone() {
        PostgresServer server;
        QVERIFY2(server.running(), qPrintable(server.error()));
        const ServerSettings settings = server.createDatabase(QStringLiteral("shop"));
        Station station(settings, QStringLiteral("packing-1"));
        ProgramRun run = RunProgram(KIVANA, {"--pdf", station.home.filePath("1.pdf")}, station.home.path());
        QCOMPARE(run.exitCode, 0);
        {
            ServerDatabase admin;
            QVERIFY2(admin.open(settings, QStringLiteral("admin"), {}), qPrintable(admin.error()));
            QSqlQuery query(admin.database());
            QVERIFY(query.exec("UPDATE sorano_schema SET version = 99 WHERE part = 'notes'"));
        }
        run = RunProgram(KIVANA, {"--pdf", station.home.filePath("2.pdf")}, station.home.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("新しい")), qPrintable(run.err));
        QVERIFY(!QFile::exists(station.home.filePath("2.pdf")));

        QVERIFY(server.stop());
        run = RunProgram(KIVANA, {"--pdf", station.home.filePath("3.pdf")}, station.home.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("サーバー")) && run.err.contains(QStringLiteral("発行しません")),
                 qPrintable(run.err));
        QVERIFY(!QFile::exists(station.home.filePath("3.pdf")));
        QCOMPARE(RunProgram(KIVANA, {"--list"}, station.home.path()).exitCode, 1);
    }
};

QTEST_GUILESS_MAIN(SharedDatabaseTest)
#include "tst_shared_database.moc"
