// The address book (memora): its SQLite file, CSV import and export, what it hands to Sorano
// (read back by Sorano's own readers), what it takes from Sorano, its window and its command
// line, up to a group printed by sorano-batch.

#include "addressbook/AddressBook.h"
#include "addressbook/AddressBookHandoff.h"
#include "addressbook/AddressSplit.h"
#include "addressbook/ContactColumns.h"
#include "addressbook/ContactCsv.h"
#include "addressbook/Prefectures.h"
#include "addressbook/CsvText.h"
#include "addressbook/ReceivedSlip.h"
#include "windows/CsvMappingDialog.h"
#include "postal/PostcodeSource.h"
#include "postal/PostcodeTable.h"
#include "postal/PostcodeTableFile.h"
#include "companions/AddressBookImport.h"
#include "companions/HandoffFiles.h"
#include "core/Cp932Text.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipFolders.h"
#include "core/SlipRecord.h"
#include "core/SlipWorkspace.h"
#include "core/SmallTextFile.h"
#include "windows/AddressBookWindow.h"

#include "FixedClock.h"
#include "RecordingLauncher.h"
#include "HomeEnvironment.h"
#include "ProgramRun.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTest>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

const FixedClock Today{QDate(2026, 12, 13)};

// The order CSV of a web shop, in code page 932: three good rows (a leading-zero postal code
// and telephone, a quoted address with a comma, a name with 髙) and one without an address.
QByteArray OrderCsv() {
    const QString text = QStringLiteral(
        "氏名,郵便番号,住所,電話番号\r\n"
        "佐藤一郎,0600001,北海道札幌市中央区北一条西2-1,0312345678\r\n"
        "鈴木花子,１００－０００５,\"東京都千代田区丸の内1-1,丸の内ビル3F\",090-1111-2222\r\n"
        "髙橋健,1000004,東京都千代田区大手町1-2-3,03-9999-0000\r\n"
        "住所なし,1000005,,0311112222\r\n");
    return *EncodeCp932(text);
}

Contact Person(const QString& name, const QString& postal = {}, const QString& address1 = {},
               const QString& address2 = {}, const QString& address3 = {}, const QString& phone = {}) {
    Contact c;
    c.name = name;
    c.postalCode = postal;
    c.address1 = address1;
    c.address2 = address2;
    c.address3 = address3;
    c.phone = phone;
    return c;
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A temporary home: the folders Sorano and the address book share, and an open book.
struct BookHome {
    QTemporaryDir dir;
    SlipFolders folders;
    AddressBook book{Today};

    BookHome() {
        folders.programFolder = dir.path() + "/Sorano";
        folders.dataFolder = dir.path() + "/share/Sorano";
        folders.baseFolder = dir.path() + "/";
        folders.libraryRoot = folders.baseFolder + "Mem_Data/Sorano_";
        QDir().mkpath(folders.dataFolder);
        [&] { QVERIFY2(book.open(folders.dataFolder + "/addressbook.sqlite"), qPrintable(book.error())); }();
    }
    qint64 add(const QString& name, const QString& postal = {}, const QString& address = {},
               const QString& phone = {}) {
        return book.addContact(Person(name, postal, address, {}, {}, phone));
    }
};

QStringList Names(const QList<Contact>& contacts) {
    QStringList names;
    for (const Contact& c : contacts)
        names << c.name;
    return names;
}

QStringList MemberNames(const QList<GroupMember>& members) {
    QStringList names;
    for (const GroupMember& m : members)
        names << (m.marked ? "■" : "") + m.contact.name;
    return names;
}

using Run = ProgramRun;

} // namespace

class MemoraTest : public QObject {
    Q_OBJECT

private slots:
    // CSV text: UTF-8 with or without its mark and code page 932 are told apart; anything
    // else names its first bad line. Quotes hold commas, line breaks and doubled quotes.
    void csvText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("records"); // cells joined by |, records by /
        QTest::addColumn<int>("badLine");
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF名前,住所\r\n") << "名前|住所" << 0;
        QTest::newRow("utf-8") << QString("名前,住所\n山田,東京").toUtf8() << "名前|住所/山田|東京" << 0;
        QTest::newRow("cp932") << *EncodeCp932(u"髙橋,①\r\n") << "髙橋|①" << 0;
        QTest::newRow("quoted") << QByteArray("a,\"b,c\",\"d\"\"e\"\r\n\"x\r\ny\",z\r\n\r\n")
                                << "a|b,c|d\"e/x\ny|z" << 0;
        QTest::newRow("empty cells") << QByteArray(",,\n") << "||" << 0;
        QTest::newRow("no end of line") << QByteArray("a,b") << "a|b" << 0;
        QTest::newRow("neither") << QByteArray("ok\r\nfine\r\n\xFF\xFE bad\r\n") << "" << 3;
    }
    void csvText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, records);
        QFETCH(int, badLine);
        const CsvDecoding decoded = DecodeCsvBytes(bytes);
        QCOMPARE(decoded.badLine, badLine);
        if (badLine)
            return;
        QStringList found;
        for (const CsvRecord& record : ParseCsv(*decoded.text))
            found << record.cells.join(u'|');
        QCOMPARE(found.join(u'/'), records);
    }

    // Each row, and each refused row, is named by the physical line it starts on, whatever
    // the line breaks inside quotes before it.
    void csvLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows"); // "LINE:cells" for rows, "LINE!" for refused ones
        QTest::newRow("after a two-line address (LF)")
            << "氏名,住所\n山田,\"東京都\n丸の内\"\n鈴木,大阪,余分\n佐藤,札幌\n"
            << QStringList{"2:山田|東京都\n丸の内", "4!", "5:佐藤|札幌"};
        QTest::newRow("after a three-line address (CR LF)")
            << "氏名,住所\r\n山田,\"東京都\r\n千代田区\r\n丸の内\"\r\n鈴木,大阪,余分\r\n"
            << QStringList{"2:山田|東京都\n千代田区\n丸の内", "5!"};
        QTest::newRow("after a lone CR inside quotes")
            << "氏名,住所\r山田,\"東京都\r丸の内\"\r鈴木,大阪,余分\r"
            << QStringList{"2:山田|東京都\r丸の内", "4!"};
        QTest::newRow("after blank lines")
            << "氏名,住所\n\n山田,東京\n\n\n鈴木,大阪,余分\n"
            << QStringList{"3:山田|東京", "6!"};
        QTest::newRow("a quote left open costs one row")
            << "氏名,住所\n\"山田,東京\n鈴木,大阪\n\"佐藤\n次郎\",札幌\n"
            << QStringList{"2!", "3:鈴木|大阪", "4:佐藤\n次郎|札幌"};
        QTest::newRow("a quote open to the end")
            << "氏名,住所\n鈴木,大阪\n\"山田,東京\n"
            << QStringList{"2:鈴木|大阪", "3!"};
    }
    void csvLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        const CsvTable table = ReadCsvTable(text);
        QCOMPARE(table.headers, (QStringList{"氏名", "住所"}));
        QList<std::pair<int, QString>> found;
        for (const CsvRecord& row : table.rows)
            found.append({row.line, QStringLiteral("%1:%2").arg(row.line).arg(row.cells.join(u'|'))});
        for (const CsvRecord& row : table.broken)
            found.append({row.line, QStringLiteral("%1!").arg(row.line)});
        std::sort(found.begin(), found.end());
        QStringList lines;
        for (const auto& [line, text] : found)
            lines << text;
        QCOMPARE(lines, rows);
    }

    void columns_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("field"); // -1: not known
        QTest::newRow("氏名") << "氏名" << int(ContactField::Name);
        QTest::newRow("お届け先名") << "お届け先名" << int(ContactField::Name);
        QTest::newRow("full-width blanks") << "郵便　番号" << int(ContactField::PostalCode);
        QTest::newRow("住所１") << "住所１" << int(ContactField::Address1);
        QTest::newRow("longer header") << "配送先電話番号" << int(ContactField::Phone);
        QTest::newRow("会社名") << "会社名" << int(ContactField::Company);
        QTest::newRow("kana") << "お届け先名カナ" << int(ContactField::Furigana);
        QTest::newRow("unknown") << "注文番号" << -1;
    }
    void columns() {
        QFETCH(QString, header);
        QFETCH(int, field);
        const std::optional<ContactField> found = FieldOfHeader(header);
        QCOMPARE(found ? int(*found) : -1, field);
    }

    // An address longer than a slip line is laid over the three lines at a sensible point.
    void addressSplit_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "東京都千代田区丸の内1-1" << QStringList{"東京都千代田区丸の内1-1", "", ""};
        QTest::newRow("at a blank") << "東京都千代田区丸の内一丁目1番1号　パレスサイドビルディング9階"
                                    << QStringList{"東京都千代田区丸の内一丁目1番1号", "パレスサイドビルディング9階", ""};
        QTest::newRow("before the building") << "北海道札幌市中央区北一条西2-1-3札幌グランドホテル別館"
                                             << QStringList{"北海道札幌市中央区北一条西2-1-3", "札幌グランドホテル別館", ""};
        QTest::newRow("after the city") << "鹿児島県鹿児島郡三島村大字黒島字大里ほか海辺の集落地区"
                                        << QStringList{"鹿児島県鹿児島郡三島村", "大字黒島字大里ほか海辺の集落地区", ""};
        QTest::newRow("one long word stays whole") << QString(70, u'あ')
                                                   << QStringList{QString(70, u'あ'), "", ""};
        QTest::newRow("not inside a tower's name")
            << "東京都中央区晴海1-8-10グラントウキョウノースタワー38階"
            << QStringList{"東京都中央区晴海1-8-10", "グラントウキョウノースタワー38階", ""};
        QTest::newRow("not inside a Kyoto street")
            << "京都府京都市中京区河原町通三条上る下丸屋町390番地ホテル"
            << QStringList{"京都府京都市中京区", "河原町通三条上る下丸屋町390番地ホテル", ""};
        QTest::newRow("not inside 町田")
            << "東京都町田市原町田六丁目12番20号町田ターミナルプラザ"
            << QStringList{"東京都町田市原町田六丁目12番20号", "町田ターミナルプラザ", ""};
    }
    void addressSplit() {
        QFETCH(QString, address);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitAddress(address), lines);
    }

    // The SQLite file: WAL, foreign keys, version 1; search as you type over name, furigana,
    // address and telephone (a % typed is a %); removal with undo that brings back the
    // places in groups; the own address; numbered groups with ordered, marked members.
    void book() {
        BookHome home;
        QSqlQuery pragma(QSqlDatabase::database(QSqlDatabase::connectionNames().last()));
        const qint64 yamada = home.add("山田太郎", "100-0005", "東京都千代田区丸の内", "03-1234-5678");
        const qint64 tanaka = home.add("田中%", "060-0001", "北海道札幌市", "011-000-0000");
        const qint64 shop = home.add("ソラノ商店", "150-0001", "東京都渋谷区神宮前");
        QVERIFY(yamada && tanaka && shop);
        QCOMPARE(Names(home.book.contacts(u"丸の内"_qs)), QStringList{"山田太郎"});
        QCOMPARE(Names(home.book.contacts(u"0312345678"_qs)), QStringList{"山田太郎"});
        QCOMPARE(Names(home.book.contacts(u"%"_qs)), QStringList{"田中%"});
        QCOMPARE(home.book.contacts().size(), 3);
        // Blanks, width, hyphens and kana do not stand in the way; every word must be found.
        QCOMPARE(Names(home.book.contacts(u"山田 太郎"_qs)), QStringList{"山田太郎"});
        QCOMPARE(Names(home.book.contacts(u"１００－０００５"_qs)), QStringList{"山田太郎"});
        QCOMPARE(Names(home.book.contacts(u"そらの"_qs)), QStringList{"ソラノ商店"});
        QCOMPARE(Names(home.book.contacts(u"ｿﾗﾉ 渋谷"_qs)), QStringList{"ソラノ商店"});
        QVERIFY(home.book.contacts(u"ソラノ 札幌"_qs).isEmpty());
        QVERIFY(home.book.contacts(u"_"_qs).isEmpty());
        // By furigana, and by name where there is none: not the nameless readings first.
        Contact watanabe = Person("渡辺");
        watanabe.furigana = QStringLiteral("ワタナベ");
        QVERIFY(home.book.addContact(watanabe));
        QCOMPARE(Names(home.book.contacts()), (QStringList{"ソラノ商店", "渡辺", "山田太郎", "田中%"}));
        QVERIFY(home.book.removeContact(home.book.contacts(u"渡辺"_qs)[0].id));

        QVERIFY(home.book.setOwnContact(shop));
        QCOMPARE(home.book.ownContact()->name, QStringLiteral("ソラノ商店"));

        const std::optional<ContactGroup> first = home.book.createGroup("お歳暮");
        const std::optional<ContactGroup> second = home.book.createGroup("お中元");
        QVERIFY(first && second);
        QCOMPARE(second->number, first->number + 1);
        QVERIFY(!home.book.createGroup("お歳暮")); // names are unique
        QVERIFY(home.book.addMember(first->id, yamada, true));
        QVERIFY(home.book.addMember(first->id, tanaka, false));
        QVERIFY(home.book.addMember(first->id, shop, true));
        QVERIFY(home.book.setMemberOrder(first->id, {shop, yamada}));
        QCOMPARE(MemberNames(home.book.members(first->id)), (QStringList{"■ソラノ商店", "■山田太郎", "田中%"}));
        QVERIFY(home.book.setMarked(first->id, tanaka, true));

        QVERIFY(home.book.removeContact(yamada));
        QCOMPARE(MemberNames(home.book.members(first->id)), (QStringList{"■ソラノ商店", "■田中%"}));
        QVERIFY(home.book.undoRemove());
        QCOMPARE(MemberNames(home.book.members(first->id)), (QStringList{"■ソラノ商店", "■山田太郎", "■田中%"}));
        QCOMPARE(home.book.contact(yamada)->phone, QStringLiteral("03-1234-5678"));
        QVERIFY(!home.book.canUndoRemove());

        // The file as another program sees it.
        const QString path = home.folders.dataFolder + "/addressbook.sqlite";
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "look");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("PRAGMA user_version") && q.next());
            QCOMPARE(q.value(0).toInt(), 5);
            QVERIFY(q.exec("PRAGMA journal_mode") && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
        }
        QSqlDatabase::removeDatabase("look");
    }

    // A file of the first version is brought up to date when it opens, its contacts kept.
    void olderFilesAreMigrated() {
        QTemporaryDir dir;
        const QString path = dir.filePath("addressbook.sqlite");
        {
            AddressBook book(Today);
            QVERIFY(book.open(path));
            QVERIFY(book.addContact(Person("山田太郎", "100-0005")));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("DROP INDEX members_by_position"));
            QVERIFY(q.exec("DROP INDEX contacts_by_reading"));
            QVERIFY(q.exec("ALTER TABLE contacts DROP COLUMN search_text"));
            QVERIFY(q.exec("ALTER TABLE contacts DROP COLUMN version"));
            QVERIFY(q.exec("PRAGMA user_version=1"));
        }
        QSqlDatabase::removeDatabase("older");
        AddressBook book(Today);
        QVERIFY2(book.open(path), qPrintable(book.error()));
        QCOMPARE(Names(book.contacts()), QStringList{"山田太郎"});
        QCOMPARE(Names(book.contacts(u"山田 1000005"_qs)), QStringList{"山田太郎"});
        QVERIFY(book.findDuplicate(" 山田太郎 ", "100-0005"));
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer-look");
        {
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("SELECT count(*) FROM sqlite_master WHERE name = 'members_by_position'") && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            QVERIFY(q.exec("PRAGMA user_version") && q.next());
            QCOMPARE(q.value(0).toInt(), 5);
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("newer-look");
    }

    // A file that is not ours, or of a newer version, is refused with a reason.
    void foreignFilesAreRefused() {
        QTemporaryDir dir;
        WriteBytes(dir.filePath("junk.sqlite"), QByteArray("this is not a database at all, just text"));
        AddressBook junk(Today);
        QVERIFY(!junk.open(dir.filePath("junk.sqlite")));
        QVERIFY(!junk.error().isEmpty());
        {
            AddressBook newer(Today);
            QVERIFY(newer.open(dir.filePath("newer.sqlite")));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "bump");
            db.setDatabaseName(dir.filePath("newer.sqlite"));
            QVERIFY(db.open());
            QSqlQuery(db).exec("PRAGMA user_version=9");
        }
        QSqlDatabase::removeDatabase("bump");
        AddressBook newer(Today);
        QVERIFY(!newer.open(dir.filePath("newer.sqlite")));
        QVERIFY(newer.error().contains(QStringLiteral("新しい版")));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "negative");
            db.setDatabaseName(dir.filePath("negative.sqlite"));
            QVERIFY(db.open());
            QSqlQuery(db).exec("PRAGMA user_version=-3");
        }
        QSqlDatabase::removeDatabase("negative");
        AddressBook negative(Today);
        QVERIFY(!negative.open(dir.filePath("negative.sqlite")));
        QVERIFY(negative.error().contains(QStringLiteral("ファイルではありません")));

        // Another program's file (tables, version 0, no mark of ours) is left byte for byte.
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
            db.setDatabaseName(dir.filePath("foreign.sqlite"));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec("CREATE TABLE notes (body TEXT)"));
        }
        QSqlDatabase::removeDatabase("foreign");
        QFile foreignFile(dir.filePath("foreign.sqlite"));
        QVERIFY(foreignFile.open(QIODevice::ReadOnly));
        const QByteArray before = foreignFile.readAll();
        foreignFile.close();
        {
            AddressBook foreign(Today);
            QVERIFY(!foreign.open(dir.filePath("foreign.sqlite")));
            QVERIFY(foreign.error().contains(QStringLiteral("ファイルではありません")));
        }
        QVERIFY(foreignFile.open(QIODevice::ReadOnly));
        QCOMPARE(foreignFile.readAll(), before);
        QVERIFY(!QFile::exists(dir.filePath("foreign.sqlite-wal")));
    }

    // A quoted cell with lone CRs (an address typed with line breaks, or a hostile one) stays
    // one value: the group entry keeps its seven lines and the recipient's name where Sorano
    // reads it. A device or a folder is not read as a CSV file.
    void lineBreaksStayInTheirValue() {
        BookHome home;
        const QByteArray csv = "氏名,郵便番号,住所\r\n"
                               "山田太郎,100-0005,\"東京都千代田区丸の内1-1\r偽の住所2\r偽の住所3\r偽名　花子\"\r\n";
        const CsvImportReport report = ImportContactsCsv(home.book, csv, "g", {});
        QVERIFY2(report.ok, qPrintable(report.error));
        const std::optional<ContactGroup> group = home.book.group("g");
        const GroupHandoff handoff = WriteGroupHandoff(home.folders, *group, home.book.members(group->id));
        QVERIFY2(handoff.ok, qPrintable(handoff.error));
        const QStringList entry = ReadCp932Lines(handoff.folder + "/■山田太郎").value();
        QCOMPARE(entry.size(), 7);
        SlipRecord slip;
        AddressBookGroup read;
        read.folder = handoff.folder;
        read.entries = GroupEntries(read.folder);
        QVERIFY(LoadGroupEntry(slip, read, "■山田太郎"));
        QCOMPARE(slip.field(Name(Recipient)), QStringLiteral("山田太郎"));

        QString error;
        QVERIFY(!ReadCsvFile("/dev/zero", error));
        QVERIFY(!ReadCsvFile(home.dir.path(), error));
        QVERIFY(!error.isEmpty());
    }

    // The order CSV: three rows in, one refused by its line; codes and telephone numbers stay
    // text with their leading zeros and half-width digits; members marked, in file order. A
    // second import updates the contacts rather than doubling them.
    void importCsv() {
        BookHome home;
        CsvImportReport report = ImportContactsCsv(home.book, OrderCsv(), "注文");
        QVERIFY2(report.ok, qPrintable(report.error));
        QCOMPARE(report.imported, 3);
        QCOMPARE(report.rejected.size(), 1);
        QCOMPARE(report.rejected[0].line, 5);
        const std::optional<ContactGroup> group = home.book.group("注文");
        QVERIFY(group);
        const QList<GroupMember> members = home.book.members(group->id);
        QCOMPARE(MemberNames(members), (QStringList{"■佐藤一郎", "■鈴木花子", "■髙橋健"}));
        QCOMPARE(members[0].contact.postalCode, QStringLiteral("060-0001"));
        QCOMPARE(members[0].contact.phone, QStringLiteral("0312345678"));
        QCOMPARE(members[1].contact.postalCode, QStringLiteral("100-0005"));
        QCOMPARE(members[1].contact.address1 + members[1].contact.address2,
                 QStringLiteral("東京都千代田区丸の内1-1,丸の内ビル3F"));
        report = ImportContactsCsv(home.book, OrderCsv(), "注文");
        QCOMPARE(report.imported, 3);
        QCOMPARE(home.book.contacts().size(), 3);
        QCOMPARE(home.book.members(group->id).size(), 3);

        // Unknown headers take the user's mapping; without a name column nothing is read.
        const QByteArray odd = QString("受注者,届け先住所X,TEL\n山田,東京都港区,0312\n").toUtf8();
        QVERIFY(!ImportContactsCsv(home.book, odd, "その他").ok);
        report = ImportContactsCsv(home.book, odd, "その他",
                                   {{"受注者", ContactField::Name}, {"届け先住所X", ContactField::Address}});
        QCOMPARE(report.imported, 1);
        report = ImportContactsCsv(home.book, QByteArray("a,b\n\xFF\xFF,x\n"), "その他");
        QVERIFY(!report.ok);
        QVERIFY(report.error.contains(QStringLiteral("2行目")));

        // Out and back in, in both encodings.
        QTemporaryDir out;
        QList<Contact> contacts;
        for (const GroupMember& m : home.book.members(group->id))
            contacts << m.contact;
        for (const bool utf8 : {false, true}) {
            const QString path = out.filePath(utf8 ? "u.csv" : "s.csv");
            QVERIFY(ExportContactsCsv(contacts, path, utf8));
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            BookHome again;
            QCOMPARE(ImportContactsCsv(again.book, file.readAll(), "戻り").imported, 3);
            QCOMPARE(MemberNames(again.book.members(again.book.group("戻り")->id)),
                     (QStringList{"■佐藤一郎", "■鈴木花子", "■髙橋健"}));
        }
        QVERIFY(!ExportContactsCsv({Person("😀")}, out.filePath("e.csv"), false));
    }

    // The next day's file: nothing stored is lost, a row that adds to a stored contact fills
    // its empty fields, a row that differs prints as the order says and leaves the stored
    // contact alone, a customer repeated in the file is one member, and only the new file's
    // rows are marked. What goes out as CSV cannot run as a spreadsheet formula.
    void nextDayImportKeepsWhatIsStored() {
        BookHome home;
        const QByteArray first = QStringLiteral(
            "氏名,フリガナ,会社名,郵便番号,住所1,住所2,電話番号,備考\n"
            "山田 太郎,ヤマダ タロウ,山田商店,100-0005,東京都千代田区丸の内1-1,丸の内ビル3F,03-1111-2222,常連\n"
            "鈴木 花子,,,530-0001,大阪府大阪市北区梅田1-1,,,\n").toUtf8();
        QCOMPARE(ImportContactsCsv(home.book, first, "注文").imported, 2);
        const QByteArray next = QStringLiteral(
            "氏名,郵便番号,住所1,住所2,電話番号\n"
            "鈴木 花子,530-0001,大阪府大阪市北区梅田1-1,,06-6345-0000\n"
            "山田 太郎,100-0005,東京都千代田区丸の内1-1,新丸ビル10F,\n"
            "=HYPERLINK(\"http://x\"),150-0002,東京都渋谷区渋谷1-1,,+81 3-0000-0000\n"
            "鈴木 花子,530-0001,大阪府大阪市北区梅田1-1,,\n").toUtf8();
        const CsvImportReport report = ImportContactsCsv(home.book, next, "注文");
        QVERIFY2(report.ok, qPrintable(report.error));
        QCOMPARE(report.imported, 3);
        QCOMPARE(report.warnings.size(), 2);
        QCOMPARE(report.warnings[0].line, 3);
        QVERIFY(report.warnings[0].reason.contains(QStringLiteral("別の連絡先")));
        QCOMPARE(report.warnings[1].line, 5);
        QVERIFY(report.warnings[1].reason.contains(QStringLiteral("2 行目と同じ")));

        const QList<GroupMember> members = home.book.members(home.book.group("注文")->id);
        QCOMPARE(MemberNames(members),
                 (QStringList{"山田 太郎", "■鈴木 花子", "■山田 太郎", "■=HYPERLINK(\"http://x\")"}));
        // The stored 山田 is whole; the order's 山田 prints the new building.
        QCOMPARE(members[0].contact.furigana, QStringLiteral("ヤマダ タロウ"));
        QCOMPARE(members[0].contact.company, QStringLiteral("山田商店"));
        QCOMPARE(members[0].contact.address2, QStringLiteral("丸の内ビル3F"));
        QCOMPARE(members[0].contact.phone, QStringLiteral("03-1111-2222"));
        QCOMPARE(members[0].contact.note, QStringLiteral("常連"));
        QCOMPARE(members[2].contact.address2, QStringLiteral("新丸ビル10F"));
        // 鈴木 gained the telephone she lacked.
        QCOMPARE(members[1].contact.phone, QStringLiteral("06-6345-0000"));
        QCOMPARE(home.book.contacts().size(), 4);
        QCOMPARE(members[3].contact.phone, QStringLiteral("03-0000-0000"));

        QTemporaryDir out;
        QList<Contact> contacts;
        for (const GroupMember& m : members)
            contacts << m.contact;
        const QString path = out.filePath("out.csv");
        QVERIFY(ExportContactsCsv(contacts, path, true));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY2(bytes.contains(QStringLiteral("\n\"'=HYPERLINK(\"\"http://x\"\")\",").toUtf8()), bytes.constData());
        // Read back, the formula's guard goes again.
        BookHome again;
        QCOMPARE(ImportContactsCsv(again.book, bytes, "戻り").imported, 4);
        QCOMPARE(MemberNames(again.book.members(again.book.group("戻り")->id)).last(),
                 QStringLiteral("■=HYPERLINK(\"http://x\")"));
    }

    // The mapping dialog shows the first rows as they will import and the columns left
    // unused, and follows a changed choice.
    void mappingDialogPreview() {
        QFile file(QStringLiteral(SORANO_FIXTURES "/orders/marketplace.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const CsvHeaders read = ReadCsvHeaders(file.readAll());
        QCOMPARE(read.firstRows.size(), 1);
        CsvMappingDialog dialog(read.headers, read.firstRows);
        QCOMPARE(dialog.preview()->item(0, 0)->text(), QStringLiteral("贈答 太郎"));
        QCOMPARE(dialog.preview()->item(0, 2)->text(), QStringLiteral("100-0005"));
        QCOMPARE(dialog.unusedColumns()->text(),
                 QStringLiteral("使わない列: 注文番号、注文者氏名、注文者郵便番号、注文者住所、注文者電話番号、商品名"));
        auto* product = dialog.findChildren<QComboBox*>().last();
        product->setCurrentIndex(product->findData(int(ContactField::Note)));
        QCOMPARE(dialog.preview()->item(0, 5)->text(), QStringLiteral("お茶"));
        QVERIFY(!dialog.unusedColumns()->text().contains(QStringLiteral("商品名")));
    }

    // With the postal table: a code that does not exist and an address of another city are
    // warnings; an address that starts at the code's town gets its prefecture and city.
    void importChecksWithThePostalTable() {
        QString error;
        const QList<PostcodeRow> rows = ReadPostcodeSource(QStringLiteral(SORANO_FIXTURES "/postcodes"), &error);
        const std::optional<PostcodeTable> table =
            PostcodeTable::fromBytes(PackPostcodeTable(rows), QStringLiteral("fixture"));
        QVERIFY(table);
        BookHome home;
        const QByteArray orders = QStringLiteral(
            "氏名,郵便番号,住所\n"
            "青木,100-0005,丸の内1-1\n"
            "馬場,100-0099,東京都千代田区丸の内1-1\n"
            "千葉,100-0005,大阪府大阪市北区梅田1-1\n"
            "土井,100-0005,千代田区丸の内2-2\n").toUtf8();
        const CsvImportReport report = ImportContactsCsv(home.book, orders, "注文", {}, &*table);
        QCOMPARE(report.imported, 4);
        QStringList warnings;
        for (const RejectedCsvRow& row : report.warnings)
            warnings << QStringLiteral("%1: %2").arg(row.line).arg(row.reason);
        QCOMPARE(warnings, (QStringList{"2: 住所の前に郵便番号 100-0005 の「東京都千代田区」を補いました",
                                        "3: 郵便番号 100-0099 はありません",
                                        "4: 住所が郵便番号 100-0005 の住所（東京都千代田区）と合いません"}));
        QCOMPARE(home.book.contacts(u"青木"_qs).value(0).address1, QStringLiteral("東京都千代田区丸の内1-1"));
        QCOMPARE(home.book.contacts(u"土井"_qs).value(0).address1, QStringLiteral("千代田区丸の内2-2"));
    }

    // Values as platforms write them.
    void orderValues_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("postal, full width") << "postal" << "１００－０００５" << "100-0005";
        QTest::newRow("postal, long vowel for a hyphen") << "postal" << "530ー0001" << "530-0001";
        QTest::newRow("postal, Mac minus") << "postal" << "530−0001" << "530-0001";
        QTest::newRow("postal, 〒 and no hyphen") << "postal" << "〒1500002" << "150-0002";
        QTest::newRow("postal, not seven digits") << "postal" << "12345" << "12345";
        QTest::newRow("phone, +81 with blanks") << "phone" << "+81 52-999-0009" << "052-999-0009";
        QTest::newRow("phone, +81 with hyphens") << "phone" << "+81-90-1234-5678" << "090-1234-5678";
        QTest::newRow("phone, +81 (0)") << "phone" << "+81 (0)3 1234 5678" << "03-1234-5678";
        QTest::newRow("phone, full width, Mac minus") << "phone" << "０６−６３４５−１２３４" << "06-6345-1234";
        QTest::newRow("prefecture by English name") << "prefecture" << "Osaka" << "大阪府";
        QTest::newRow("prefecture by code") << "prefecture" << "JP-01" << "北海道";
        QTest::newRow("prefecture by number") << "prefecture" << "47" << "沖縄県";
        QTest::newRow("prefecture without 県") << "prefecture" << "神奈川" << "神奈川県";
        QTest::newRow("prefecture unknown") << "prefecture" << "Bavaria" << "";
    }
    void orderValues() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        if (kind == "postal")
            QCOMPARE(PostalCodeText(typed), stored);
        else if (kind == "phone")
            QCOMPARE(PhoneText(typed), stored);
        else
            QCOMPARE(PrefectureNamed(typed).value_or(QString()), stored);
    }

    // What Sorano reads: one contact in "mem5.sys" (through Sorano's own import), and a
    // group folder whose entries, marks and order Sorano's group printing follows. Members
    // who left disappear from the folder; names are made safe and unique.
    void handoffsReadBySorano() {
        BookHome home;
        const Contact recipient =
            Person("山田,太郎", "100-0005", "東京都千代田区丸の内", "1-1", "ビル", "03-1111-2222");
        const Contact own = Person("ソラノ商店", "150-0001", "東京都渋谷区神宮前", "", "", "03-0000-0000");
        QVERIFY(WriteSingleContactHandoff(home.folders, recipient, own));
        SlipRecord record;
        PrintSettings settings;
        ScriptedDialogs dialogs;
        SlipWorkspace workspace{record, settings, dialogs, home.folders};
        RecordingLauncher launcher;
        QCOMPARE(ImportFromAddressBook(workspace, launcher).kind, ImportOutcome::Entry);
        QVERIFY(dialogs.shown.isEmpty()); // the version file is there
        QCOMPARE(record.field(Name(Recipient)), QStringLiteral("山田,太郎"));
        QCOMPARE(record.field(AddressLine(Recipient, 2)), QStringLiteral("ビル"));
        QCOMPARE(record.field(Telephone(Recipient)), QStringLiteral("03-1111-2222"));
        QCOMPARE(record.field(Name(Sender)), QStringLiteral("ソラノ商店"));
        QCOMPARE(record.field(PostalCode(Sender)), QStringLiteral("150-0001"));
        QVERIFY(QFileInfo(home.dir.path() + "/Mem_Data").isDir());

        const qint64 a = home.add("■A/B", "1", "x");
        const qint64 b = home.add("..", "2", "y");
        const qint64 c = home.add("■A/B", "3", "z");
        const std::optional<ContactGroup> group = home.book.createGroup("g");
        for (const qint64 id : {c, b, a})
            home.book.addMember(group->id, id, id != b);
        QCOMPARE(GroupEntryNames(home.book.members(group->id)), (QStringList{"■A／B", "．.", "■A／B（2）"}));
        GroupHandoff handoff = WriteGroupHandoff(home.folders, *group, home.book.members(group->id));
        QVERIFY2(handoff.ok, qPrintable(handoff.error));
        QCOMPARE(ReadCp932Lines(handoff.folder + "/■A／B").value(),
                 (QStringList{"3", "z", "", "", "■A/B", "", ""}));
        home.book.removeMember(group->id, b);
        handoff = WriteGroupHandoff(home.folders, *group, home.book.members(group->id));
        QCOMPARE(QDir(handoff.folder).entryList(QDir::Files), (QStringList{"■A／B", "■A／B（2）"}));

        const ImportOutcome outcome = ImportFromAddressBook(workspace, launcher);
        QCOMPARE(outcome.kind, ImportOutcome::Group);
        QCOMPARE(outcome.group.importMode, 2);
        QCOMPARE(outcome.group.folder, handoff.folder);
        QCOMPARE(outcome.group.bookOrder, (QStringList{"■A／B", "■A／B（2）"}));
    }

    // What Sorano hands over (its own "mem5r.sys" writer) is offered as contacts: added on
    // Yes, updated when name and postal code match, not asked again when nothing changed.
    void receivesTheSlip() {
        BookHome home;
        SlipRecord slip;
        slip.setField(Name(Recipient), "受取,花子");
        slip.setField(PostalCode(Recipient), "060-0001");
        slip.setField(AddressLine(Recipient, 0), "北海道札幌市中央区北一条西");
        slip.setField(Name(Sender), "ソラノ商店");
        slip.setField(PostalCode(Sender), "150-0001");
        QVERIFY(WriteAddressBookHandoff(slip, home.folders.dataFolder));
        ScriptedDialogs dialogs;
        dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
        QCOMPARE(OfferReceivedSlip(home.book, *ReadReceivedSlip(home.folders.dataFolder), dialogs), 1);
        QCOMPARE(Names(home.book.contacts()), QStringList{"受取,花子"});
        QCOMPARE(home.book.contacts()[0].address1, QStringLiteral("北海道札幌市中央区北一条西"));

        dialogs.shown.clear();
        dialogs.answers = {MessageAnswer::No};
        QCOMPARE(OfferReceivedSlip(home.book, *ReadReceivedSlip(home.folders.dataFolder), dialogs), 0);
        QCOMPARE(dialogs.shown.size(), 1); // the recipient is kept as it is: only the sender is asked

        slip.setField(AddressLine(Recipient, 0), "北海道札幌市中央区北二条西");
        QVERIFY(WriteAddressBookHandoff(slip, home.folders.dataFolder));
        dialogs.shown.clear();
        dialogs.answers = {MessageAnswer::Yes, MessageAnswer::No};
        QCOMPARE(OfferReceivedSlip(home.book, *ReadReceivedSlip(home.folders.dataFolder), dialogs), 1);
        QVERIFY(dialogs.shown[0].text.contains(QStringLiteral("更新")));
        QCOMPARE(home.book.contacts().size(), 1);
        QCOMPARE(home.book.contacts()[0].address1, QStringLiteral("北海道札幌市中央区北二条西"));
        QVERIFY(!ReadReceivedSlip(home.dir.path()));
    }

    // The window: search as you type, Enter walks the form and saves in its last box, delete
    // and undo, 送り状へ and 連続印刷 hand over and start Sorano, marks and order stored.
    void window() {
        BookHome home;
        home.add("山田太郎", "100-0005", "東京都千代田区丸の内");
        home.add("佐藤花子", "060-0001", "北海道札幌市");
        ScriptedDialogs dialogs;
        RecordingLauncher launcher;
        QDir().mkpath(home.folders.programFolder);
        WriteBytes(home.folders.programFolder + "/sorano", "#!/bin/sh\n");
        AddressBookWindow window(home.book, home.folders, dialogs, launcher);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Memora[Pipitworksアプリ]"));
        // A table, one line a contact, sorted by furigana, and by name where there is none.
        QCOMPARE(window.contactTable().columnCount(), 6);
        QCOMPARE(window.contactTable().headerData(3, Qt::Horizontal).toString(), QStringLiteral("住所"));
        QCOMPARE(window.contactTable().contactAt(0).name, QStringLiteral("佐藤花子"));
        QCOMPARE(window.contactTable().data(window.contactTable().index(0, 2)).toString(), QStringLiteral("060-0001"));
        QCOMPARE(window.contactTable().rowCount(), 2);
        QTest::keyClicks(window.searchBox(), "060");
        QCOMPARE(window.contactTable().rowCount(), 1);
        window.searchBox()->clear();

        window.setCurrentContactRow(-1);
        window.formBox("氏名")->setFocus();
        window.formBox("氏名")->setText("新井一");
        QTest::keyClick(window.formBox("氏名"), Qt::Key_Return);
        QVERIFY(window.formBox("フリガナ")->hasFocus());
        window.formBox("備考")->setFocus();
        QTest::keyClick(window.formBox("備考"), Qt::Key_Return);
        QCOMPARE(home.book.contacts().size(), 3);
        // Typed in any width, with a Mac's minus: stored in one form, and shown so.
        window.formBox("郵便番号")->setText("１５００００２");
        window.formBox("電話番号")->setText("０３−１１１１−２２２２");
        QVERIFY(window.saveForm());
        const Contact arai = home.book.contacts(u"新井一"_qs).value(0);
        QCOMPARE(arai.postalCode, QStringLiteral("150-0002"));
        QCOMPARE(arai.phone, QStringLiteral("03-1111-2222"));
        QCOMPARE(window.formBox("郵便番号")->text(), QStringLiteral("150-0002"));

        const qint64 yamada = home.book.contacts(u"山田"_qs)[0].id;
        window.selectContact(yamada);
        QVERIFY(window.removeSelected());
        QCOMPARE(window.contactTable().rowCount(), 2);
        QVERIFY(window.undoRemove());
        QCOMPARE(window.contactTable().rowCount(), 3);

        window.selectContact(yamada);
        QVERIFY(window.sendSelectedToSlip());
        QCOMPARE(launcher.started.last(), "program " + home.folders.programFolder + "/sorano papp5");
        QCOMPARE(ReadCp932Lines(home.folders.dataFolder + "/mem5.sys").value().mid(0, 3),
                 (QStringList{"0", "0", "100-0005"}));

        const std::optional<ContactGroup> group = home.book.createGroup("お歳暮");
        for (const Contact& c : home.book.contacts())
            home.book.addMember(group->id, c.id, true);
        window.refresh();
        window.selectGroup("お歳暮");
        QCOMPARE(window.memberList()->count(), 3);
        window.memberList()->item(0)->setCheckState(Qt::Unchecked);
        window.memberList()->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0);
        QCOMPARE(MemberNames(home.book.members(group->id)), (QStringList{"■新井一", "佐藤花子", "■山田太郎"}));
        QVERIFY(window.printSelectedGroup());
        QCOMPARE(ReadCp932Lines(home.folders.dataFolder + "/pwMemNList.sys").value(),
                 (QStringList{"■新井一", "佐藤花子", "■山田太郎"}));
        QCOMPARE(launcher.started.size(), 2);

        // Marks for the whole group, and the group renamed and removed (its contacts stay).
        window.markAllMembers(true);
        QCOMPARE(MemberNames(home.book.members(group->id)), (QStringList{"■新井一", "■佐藤花子", "■山田太郎"}));
        window.markAllMembers(false);
        QCOMPARE(MemberNames(home.book.members(group->id)), (QStringList{"新井一", "佐藤花子", "山田太郎"}));
        QCOMPARE(window.memberList()->item(0)->checkState(), Qt::Unchecked);
        dialogs.inputs = {QStringLiteral("12月12日の注文")};
        QVERIFY(window.renameSelectedGroup());
        QVERIFY(!home.book.group("お歳暮"));
        QCOMPARE(home.book.group("12月12日の注文")->id, group->id);
        dialogs.answers = {MessageAnswer::No};
        QVERIFY(!window.removeSelectedGroup());
        dialogs.answers = {MessageAnswer::Yes};
        QVERIFY(window.removeSelectedGroup());
        QVERIFY(home.book.groups().isEmpty());
        QCOMPARE(home.book.contacts().size(), 3);
    }

    // A large book shows a page at a time: the list fetches as it scrolls, a contact chosen
    // beyond the pages shown is fetched to, and a search starts again from its first page.
    void largeBookInPages() {
        BookHome home;
        QByteArray csv = "氏名,フリガナ,郵便番号,住所\n";
        for (int i = 0; i < 1200; ++i)
            csv += QStringLiteral("顧客%1,コキャク%2,100-0005,東京都千代田区丸の内1-%3\n")
                       .arg(i).arg(i, 4, 10, QChar(u'0')).arg(i).toUtf8();
        QCOMPARE(ImportContactsCsv(home.book, csv, "全員").imported, 1200);
        ScriptedDialogs dialogs;
        RecordingLauncher launcher;
        AddressBookWindow window(home.book, home.folders, dialogs, launcher);
        QCOMPARE(window.contactTable().rowCount(), ContactTableModel::PageRows);
        QVERIFY(window.contactTable().canFetchMore({}));
        const qint64 last = home.book.contacts(u"コキャク1199"_qs).value(0).id;
        window.selectContact(last);
        QCOMPARE(window.currentContactRow(), 1199);
        QCOMPARE(window.formBox("氏名")->text(), QStringLiteral("顧客1199"));
        QVERIFY(!window.contactTable().canFetchMore({}));
        window.searchBox()->setText(QStringLiteral("丸の内1-119"));
        QCOMPARE(window.contactTable().rowCount(), 11); // 1-119 and 1-1190 to 1-1199
    }

    // A postal code typed in the form offers its address from the national table: a
    // business's code its street, an unknown code says so, a code of two towns the city.
    void formOffersTheAddress() {
        BookHome home;
        QString error;
        QDir().mkpath(home.folders.programFolder);
        WriteBytes(home.folders.programFolder + "/postcodes.dat",
                   PackPostcodeTable(ReadPostcodeSource(QStringLiteral(SORANO_FIXTURES "/postcodes"), &error)));
        ScriptedDialogs dialogs;
        RecordingLauncher launcher;
        AddressBookWindow window(home.book, home.folders, dialogs, launcher);
        window.show();
        const auto type = [&](const QString& code) {
            window.formBox("郵便番号")->clear();
            QInputMethodEvent typed;
            typed.setCommitString(code);
            QApplication::sendEvent(window.formBox("郵便番号"), &typed);
        };
        type(QStringLiteral("１００－０００５"));
        QVERIFY(window.addressOffer()->isVisible());
        QCOMPARE(window.addressOffer()->text(), QStringLiteral("住所1に「東京都千代田区丸の内」を入れる"));
        window.addressOffer()->click();
        QCOMPARE(window.formBox("住所1")->text(), QStringLiteral("東京都千代田区丸の内"));
        QVERIFY(!window.addressOffer()->isVisible());
        type(QStringLiteral("100-8994"));
        QVERIFY(window.addressOffer()->text().contains(QStringLiteral("丸の内２丁目７－２」を入れる（東京中央郵便局）")));
        type(QStringLiteral("190-0100"));
        QCOMPARE(window.addressOffer()->text(), QStringLiteral("住所1に「東京都」を入れる")); // two cities
        type(QStringLiteral("100-6099"));
        QVERIFY(!window.addressOffer()->isEnabled());
        QVERIFY(window.addressOffer()->text().contains(QStringLiteral("見つかりません")));
        type(QStringLiteral("100"));
        QVERIFY(!window.addressOffer()->isVisible());
    }

    // An edit not saved is never dropped silently: leaving it asks 保存 / 破棄 / キャンセル, and
    // 送り状へ hands over what the form shows. Without an own address, the hand-off carries no
    // sender, so Sorano keeps the one it remembers.
    void editsAreKept() {
        BookHome home;
        const qint64 yamada = home.add("山田太郎", "100-0005", "東京都千代田区丸の内");
        const qint64 sato = home.add("佐藤花子", "060-0001", "北海道札幌市");
        ScriptedDialogs dialogs;
        RecordingLauncher launcher;
        QDir().mkpath(home.folders.programFolder);
        WriteBytes(home.folders.programFolder + "/sorano", "#!/bin/sh\n");
        AddressBookWindow window(home.book, home.folders, dialogs, launcher);
        const auto rowOf = [&](qint64 id) { return window.contactTable().rowOf(id); };
        window.selectContact(yamada);
        window.formBox("電話番号")->setText("03-1111-2222");
        QVERIFY(window.formIsEdited());

        dialogs.answers = {MessageAnswer::Cancel};
        window.setCurrentContactRow(rowOf(sato));
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown.last().buttons, MessageButtons::SaveDiscardCancel);
        QCOMPARE(window.formBox("電話番号")->text(), QStringLiteral("03-1111-2222"));
        QCOMPARE(window.currentContactRow(), rowOf(yamada));

        dialogs.answers = {MessageAnswer::Yes};
        window.setCurrentContactRow(rowOf(sato));
        QCOMPARE(home.book.contact(yamada)->phone, QStringLiteral("03-1111-2222"));
        QCOMPARE(window.formBox("氏名")->text(), QStringLiteral("佐藤花子"));

        window.formBox("電話番号")->setText("011-000-0000");
        dialogs.answers = {MessageAnswer::No};
        window.searchBox()->setText("山田");
        QCOMPARE(dialogs.shown.size(), 3);
        QVERIFY(home.book.contact(sato)->phone.isEmpty());
        window.searchBox()->clear();

        window.selectContact(sato);
        window.formBox("住所1")->setText("北海道札幌市中央区北一条西2-1");
        QVERIFY(window.sendSelectedToSlip());
        QCOMPARE(dialogs.shown.size(), 3);
        QCOMPARE(home.book.contact(sato)->address1, QStringLiteral("北海道札幌市中央区北一条西2-1"));
        const QStringList handed = ReadCp932Lines(home.folders.dataFolder + "/mem5.sys").value();
        QVERIFY(handed.join("").contains(QStringLiteral("北海道札幌市中央区北一条西2-1")));
        QVERIFY(!handed.contains(QStringLiteral("-----送状情報-----")));
    }

    // The command line, as in the order-CSV example: import, write the group, and print it
    // with sorano-batch: three pages with the leading zeros and 髙.
    void commandLineToPrintedGroup() {
        QTemporaryDir home;
        WriteBytes(home.filePath("orders.csv"), OrderCsv());
        Run run = RunProgram(MEMORA, {"import-csv", home.filePath("orders.csv"), "--group", "注文"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("3 imported, 1 rejected\n"));
        QVERIFY2(run.err.contains("orders.csv:5:"), qPrintable(run.err));
        run = RunProgram(MEMORA, {"export-group", "注文"}, home.path());
        QCOMPARE(run.exitCode, 0);
        const QString folder = run.out.trimmed();
        QCOMPARE(folder, home.path() + "/Mem_Data/Gro1");
        QVERIFY(QFile::exists(home.path() + "/share/Sorano/mem23L.ini"));

        const QString pdf = home.filePath("out.pdf");
        run = RunProgram(SORANO_BATCH, {"-o", pdf, "--group", folder, "--order",
                                        home.path() + "/share/Sorano/pwMemNList.sys"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished());
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QCOMPARE(printed.count(u'\f'), 3);
        QVERIFY(printed.contains(QStringLiteral("髙橋健")));
        QVERIFY(printed.contains("0312345678"));
        QVERIFY(printed.contains(QRegularExpression("060\\s+0001")));

        run = RunProgram(MEMORA, {"export-csv", "--group", "注文", home.filePath("back.csv"), "--encoding", "utf-8"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(QFile::exists(home.filePath("back.csv")));
        run = RunProgram(MEMORA, {"import-csv", home.filePath("orders.csv"), "--group", "x", "--map", "氏名=nothing"}, home.path());
        QCOMPARE(run.exitCode, 2);
        WriteBytes(home.filePath("bad.csv"), "氏名,住所\n,\n");
        run = RunProgram(MEMORA, {"import-csv", home.filePath("bad.csv"), "--group", "x"}, home.path());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QStringLiteral("0 imported, 1 rejected\n"));
        run = RunProgram(MEMORA, {"export-group", "ない"}, home.path());
        QCOMPARE(run.exitCode, 1);
    }
};

QTEST_MAIN(MemoraTest)
#include "tst_memora.moc"
