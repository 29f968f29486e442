// Several packing stations, one shop: the settings of the shared server (database.ini), and
// the delivery notes' numbers on a PostgreSQL server of the test's own, issued by two stations
// at once, a schema newer than the program, and a server that went away.

#include "addressbook/AddressBook.h"
#include "application/JournalShare.h"
#include "core/PrintSettings.h"
#include "documents/SlipFile.h"
#include "companions/HandoffFiles.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "deliverynote/SellerSettings.h"
#include "storage/ServerDatabase.h"
#include "storage/ServerSettings.h"
#include "editor/ImageButton.h"
#include "editor/SettingsPanel.h"

#include "FixedClock.h"
#include "HomeEnvironment.h"
#include "PostgresServer.h"
#include "ProgramWindow.h"
#include "ProgramRun.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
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

    // The address book on the server: two stations importing order files into one group at
    // once lose nothing of each other's; a change made from an older copy is refused, not laid
    // over the newer one; without its server memora says so and changes nothing.
    void addressBookAcrossStations() {
        PostgresServer server;
        QVERIFY2(server.running(), qPrintable(server.error()));
        const ServerSettings settings = server.createDatabase(QStringLiteral("shop"));
        Station first(settings, QStringLiteral("packing-1"));
        Station second(settings, QStringLiteral("packing-2"));
        QList<QProcess*> imports;
        for (int station = 0; station < 2; ++station) {
            const Station& at = station == 0 ? first : second;
            QByteArray csv = "氏名,郵便番号,住所\n";
            for (int i = 0; i < 40; ++i)
                csv += QStringLiteral("顧客%1-%2,100-0005,東京都千代田区丸の内1-%2\n").arg(station).arg(i).toUtf8();
            QFile file(at.home.filePath("orders.csv"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(csv);
            file.close();
            auto* memora = new QProcess;
            memora->setProcessEnvironment(HomeEnvironment(at.home.path()));
            memora->start(MEMORA, {"import-csv", file.fileName(), "--group", "注文"});
            imports << memora;
        }
        for (QProcess* import : imports) {
            QVERIFY(import->waitForFinished(60000));
            QVERIFY2(import->exitCode() == 0, import->readAllStandardError().constData());
            delete import;
        }
        const FixedClock today{QDate(2026, 12, 13)};
        AddressBook here(today);
        AddressBook there(today);
        QVERIFY2(here.openServer(settings), qPrintable(here.error()));
        QVERIFY(there.openServer(settings));
        const std::optional<ContactGroup> group = here.group(QStringLiteral("注文"));
        QVERIFY(group);
        QCOMPARE(here.members(group->id).size(), 80);

        Contact mine = here.contacts(QStringLiteral("顧客0-7")).value(0);
        Contact theirs = *there.contact(mine.id);
        theirs.phone = "03-1111-2222";
        QVERIFY(there.updateContact(theirs));
        mine.note = QStringLiteral("再配達");
        QVERIFY(!here.updateContact(mine)); // read before their change
        QVERIFY(here.error().contains(QStringLiteral("別の端末")));
        QCOMPARE(here.contact(mine.id)->phone, QStringLiteral("03-1111-2222"));
        Contact fresh = *here.contact(mine.id);
        fresh.note = QStringLiteral("再配達");
        QVERIFY(here.updateContact(fresh));

        QVERIFY(server.stop());
        const ProgramRun run = RunProgram(MEMORA, {"export-group", "注文"}, first.home.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("サーバー")), qPrintable(run.err));
    }

    // The print journal: every station's rows in the server's one table with its name; a
    // server that went away stops no printing, its rows wait and are sent once it is back,
    // each once however often they are sent.
    void journalAcrossStations() {
        PostgresServer server;
        QVERIFY2(server.running(), qPrintable(server.error()));
        const ServerSettings settings = server.createDatabase(QStringLiteral("shop"));
        Station station(settings, QStringLiteral("packing-1"));
        SlipRecord slip;
        slip.setField(Name(Recipient), QStringLiteral("山田太郎"));
        const QString file = station.home.filePath("slip.txt");
        QVERIFY(SaveSlipFile(file, slip, PrintSettings()));
        const auto print = [&](const QString& pdf) {
            return RunProgram(SORANO_BATCH, {"-o", station.home.filePath(pdf), file}, station.home.path());
        };
        const auto onServer = [&] {
            ServerDatabase look;
            [&] { QVERIFY2(look.open(settings, QStringLiteral("look"), {}), qPrintable(look.error())); }();
            QSqlQuery query(look.database());
            query.exec("SELECT station, count(*), count(DISTINCT local_id) FROM printed GROUP BY station");
            QStringList found;
            while (query.next())
                found << QStringLiteral("%1:%2:%3").arg(query.value(0).toString()).arg(query.value(1).toInt()).arg(query.value(2).toInt());
            return found;
        };
        QCOMPARE(print("1.pdf").exitCode, 0);
        QCOMPARE(onServer(), QStringList{"packing-1:1:1"});

        QVERIFY(server.stop());
        QCOMPARE(print("2.pdf").exitCode, 0); // printing goes on without the server
        QCOMPARE(print("3.pdf").exitCode, 0);
        const QString journal = station.data() + "/journal.sqlite";
        QCOMPARE(JournalShare(journal, *ReadServerSettings(station.data(), nullptr)).waiting(), 2);
        QVERIFY(server.start());
        QCOMPARE(print("4.pdf").exitCode, 0); // the next run sends what waited
        QCOMPARE(onServer(), QStringList{"packing-1:4:4"});
        QCOMPARE(JournalShare(journal, *ReadServerSettings(station.data(), nullptr)).waiting(), 0);
        QCOMPARE(ShareJournal(station.data()), 0); // nothing twice
        QCOMPARE(onServer(), QStringList{"packing-1:4:4"});
    }

    // The settings panel says which store is in use, and tries the server's connection.
    void settingsPanelTriesTheServer() {
        PostgresServer server;
        QVERIFY2(server.running(), qPrintable(server.error()));
        const ServerSettings settings = server.createDatabase(QStringLiteral("shop"));
        QTemporaryDir home;
        ProgramWindow program(home.path());
        program.start();
        QVERIFY(program.show());
        QTest::mouseClick(program.window.image(0), Qt::LeftButton);
        SettingsPanel& panel = *program.window.settingsPanel();
        QCOMPARE(panel.storeLabel()->text(), QStringLiteral("データ: この PC のファイル"));
        QVERIFY(!panel.testStoreButton()->isEnabled());
        QTest::mouseClick(program.window.image(0), Qt::LeftButton);
        Station station(settings, QStringLiteral("packing-1"));
        QVERIFY(QFile::copy(ServerSettingsPath(station.data()), ServerSettingsPath(program.workspace.folders.dataFolder)));
        QTest::mouseClick(program.window.image(0), Qt::LeftButton);
        QCOMPARE(panel.storeLabel()->text(), QStringLiteral("共有データベース: ") + settings.description());
        panel.testStoreButton()->click();
        QVERIFY(program.dialogs.shown.last().text.contains(QStringLiteral("接続できました")));
        QVERIFY(server.stop());
        panel.testStoreButton()->click();
        QVERIFY(program.dialogs.shown.last().text.contains(QStringLiteral("接続できません")));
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

QTEST_MAIN(SharedDatabaseTest)
#include "tst_shared_database.moc"
