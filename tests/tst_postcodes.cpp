// The postal-code search: the table packed from the registry's data, its search, the checks
// before printing, the lumico program's command line, and its window handing a row back to a
// running Sorano.

#include "companions/PostcodeResultFile.h"
#include "core/Cp932Text.h"
#include "core/SmallTextFile.h"
#include "core/SlipFields.h"
#include "core/PrintSettings.h"
#include "core/SlipRecord.h"
#include "core/SlipWorkspace.h"
#include "application/BatchPrint.h"
#include "documents/SlipFile.h"
#include "postal/PostcodeAddressCheck.h"
#include "postal/PostcodeQuery.h"
#include "postal/PostcodeSource.h"
#include "postal/PostcodeTable.h"
#include "postal/PostcodeTableFile.h"
#include "windows/PostcodeSearchWindow.h"

#include "HomeEnvironment.h"
#include "ScriptedDialogs.h"
#include "WindowSocket.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QLineEdit>
#include <QTreeWidget>
#include <QtEndian>

#include <csignal>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

// Sorano's window caption. It is passed as the prefix of the search argument and is the name
// HandBackPostcode and WindowAnswers use to reach the running window.
const QString Caption = QStringLiteral("Sorano[Pipitworksアプリ]");

// Reads the fixture source and packs it as the build would. It returns an empty array when the
// source yields no rows, so the isEmpty checks below catch a missing fixture.
QByteArray FixtureTableBytes() {
    QString error;
    QString dataDate;
    const QList<PostcodeRow> rows =
        ReadPostcodeSource(QStringLiteral(SORANO_FIXTURES "/postcodes"), &error, &dataDate);
    return rows.isEmpty() ? QByteArray() : PackPostcodeTable(rows, dataDate);
}

// Builds a new table from the packed bytes on each call, so no test shares table state with
// another.
PostcodeTable FixtureTable() {
    return *PostcodeTable::fromBytes(FixtureTableBytes(), QStringLiteral("fixture"));
}

// Formats each entry as "code address", e.g. "100-0005 東京都千代田区丸の内", so a failed comparison shows
// readable lines.
QStringList Lines(const QList<PostcodeEntry>& entries) {
    QStringList lines;
    for (const PostcodeEntry& entry : entries)
        lines << entry.hyphenatedCode() + u' ' + entry.address();
    return lines;
}

// A program folder of its own with a copy of lumico and, when given, a table.
struct LumicoFolder {
    // Holds the home folder and the program folder for one run; the folder is removed when the
    // object goes out of scope.
    QTemporaryDir dir;
    // lumico is run from here, so it looks for postcodes.dat beside itself in this folder.
    QString program() const { return dir.path() + "/Sorano/lumico"; }

    // A null QByteArray writes no table file, giving the missing-table case. An empty but non-null
    // array would still create an empty file.
    explicit LumicoFolder(const QByteArray& table) {
        QDir().mkpath(dir.path() + "/Sorano");
        QFile::copy(LUMICO, program());
        if (!table.isNull()) {
            QFile file(dir.path() + "/Sorano/postcodes.dat");
            file.open(QIODevice::WriteOnly);
            file.write(table);
        }
    }

    // The exit code and both output streams of one run, decoded as UTF-8.
    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
    // HOME points at the temporary folder. An explicit program overrides the copied lumico, which
    // is how the installed binary is run against its own table. Each run waits at most 30 s.
    Run run(const QStringList& arguments, const QString& program = {}) const {
        QProcess process;
        process.setProcessEnvironment(HomeEnvironment(dir.path()));
        process.start(program.isEmpty() ? this->program() : program, arguments);
        process.waitForFinished(30000);
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
};

} // namespace

// Covers the postcode table from packing through search, the checks before printing, the lumico
// command line, and the window handing a row to a running Sorano.
class PostcodesTest : public QObject {
    Q_OBJECT

private slots:
    // The registry's data, cleaned as the search shows it: placeholders are the city alone
    // (以下に掲載がない場合, …の次に番地がくる場合, <town>一円), notes in parentheses at the end go,
    // a code of two cities gives both; every building floor and business code is listed as
    // it is, and a code the list does not hold is not answered. Searches forgive spelling and
    // take a whole address.
    void lookups_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        const QString marunouchi = "100-0005 東京都千代田区丸の内";
        const QString post = "100-8994 東京都千代田区丸の内２丁目７－２";
        // Seven ASCII digits: an exact code lookup.
        QTest::newRow("code") << "1000005" << QStringList{marunouchi};
        QTest::newRow("leading zero") << "0600001" << QStringList{"060-0001 北海道札幌市中央区北一条西"};
        QTest::newRow("full width, hyphen") << "〒１００－０００５" << QStringList{marunouchi};
        // U+2212, the minus sign, is accepted as the hyphen.
        QTest::newRow("a Mac's minus") << "100\u22120005" << QStringList{marunouchi};
        // A placeholder row keeps only the prefecture and city.
        QTest::newRow("placeholder is the city") << "1000000" << QStringList{"100-0000 東京都千代田区"};
        QTest::newRow("note dropped") << "1000004" << QStringList{"100-0004 東京都千代田区大手町"};
        QTest::newRow("note of a range") << "0600042" << QStringList{"060-0042 北海道札幌市中央区大通西"};
        QTest::newRow("the next number's note") << "4090211" << QStringList{"409-0211 山梨県北都留郡小菅村"};
        QTest::newRow("the whole town") << "1000301" << QStringList{"100-0301 東京都利島村"};
        QTest::newRow("一円, a real place") << "5220317" << QStringList{"522-0317 滋賀県犬上郡多賀町一円"};
        QTest::newRow("two cities") << "1900100"
                                    << QStringList{"190-0100 東京都あきる野市", "190-0100 東京都西多摩郡日の出町"};
        QTest::newRow("building floor") << "1006012" << QStringList{"100-6012 東京都千代田区霞が関霞が関ビル１２階"};
        QTest::newRow("building, floor unknown") << "1006090" << QStringList{"100-6090 東京都千代田区霞が関霞が関ビル"};
        // The building has floor codes, but not this one, so there is no answer and no fallback to
        // the building row.
        QTest::newRow("no such floor") << "1006099" << QStringList{};
        QTest::newRow("business") << "1008994" << QStringList{post};
        QTest::newRow("PO box") << "101-8054" << QStringList{"101-8054 東京都千代田区一ツ橋２－５－１０"};
        // Six or five digits act as a prefix and list every code that begins with them.
        QTest::newRow("building's codes by six digits") << "100601" << QStringList{"100-6012 東京都千代田区霞が関霞が関ビル１２階"};
        QTest::newRow("building's codes by five digits")
            << "10060" << QStringList{"100-6001 東京都千代田区霞が関霞が関ビル１階", "100-6012 東京都千代田区霞が関霞が関ビル１２階",
                                      "100-6036 東京都千代田区霞が関霞が関ビル３６階", "100-6090 東京都千代田区霞が関霞が関ビル"};
        // Three digits list all codes under 100 in ascending order, so the business code 100-8994
        // comes last.
        QTest::newRow("three digits, every kind of code")
            << "100" << QStringList{"100-0000 東京都千代田区", "100-0004 東京都千代田区大手町", marunouchi,
                                    "100-0006 東京都千代田区有楽町", "100-0301 東京都利島村",
                                    "100-6001 東京都千代田区霞が関霞が関ビル１階", "100-6012 東京都千代田区霞が関霞が関ビル１２階",
                                    "100-6036 東京都千代田区霞が関霞が関ビル３６階", "100-6090 東京都千代田区霞が関霞が関ビル", post};
        QTest::newRow("unknown code") << "1000009" << QStringList{};
        // Fewer than three digits give no results.
        QTest::newRow("two digits are too few") << "10" << QStringList{};
        // The words are separated by a full-width space; both the area row and the business at
        // that address match.
        QTest::newRow("address words") << "千代田　丸の内" << QStringList{marunouchi, post};
        QTest::newRow("hiragana") << "まるのうち" << QStringList{marunouchi, post};
        QTest::newRow("katakana") << "マルノウチ" << QStringList{marunouchi, post};
        QTest::newRow("half-width katakana") << "ﾏﾙﾉｳﾁ" << QStringList{marunouchi, post};
        QTest::newRow("ヶ for が") << "霞ヶ関ビル３６" << QStringList{"100-6036 東京都千代田区霞が関霞が関ビル３６階"};
        QTest::newRow("Arabic for kanji numerals") << "札幌 北1条" << QStringList{"060-0001 北海道札幌市中央区北一条西"};
        QTest::newRow("a business by name") << "集英社" << QStringList{"101-8054 東京都千代田区一ツ橋２－５－１０"};
        QTest::newRow("words in any part") << "北海道 大通" << QStringList{"060-0042 北海道札幌市中央区大通西"};
        // The block numbers after the street are dropped, leaving the area row.
        QTest::newRow("a whole address") << "渋谷区道玄坂１丁目２－３" << QStringList{"150-0043 東京都渋谷区道玄坂"};
        // 1丁目 also appears in a business's street, so that business row follows the area row.
        QTest::newRow("a whole address that a business's street holds")
            << "渋谷区道玄坂１丁目" << QStringList{"150-0043 東京都渋谷区道玄坂",
                                                "150-8015 東京都渋谷区道玄坂１丁目３－２（渋谷郵便局私書箱第３００号）"};
        // The building name and floor after the area are ignored.
        QTest::newRow("a whole address, the area before a business")
            << "東京都千代田区丸の内1-1-1 丸の内ビル5F" << QStringList{marunouchi};
        // The district 和賀郡 is missing from the typed text but the row is still found.
        QTest::newRow("a whole address without the district")
            << "岩手県西和賀町左草123" << QStringList{"029-5501 岩手県和賀郡西和賀町左草"};
        // No row contains both words, so the result is empty.
        QTest::newRow("nothing like it") << "大阪府 梅田" << QStringList{};
    }
    // Runs the search on a fresh fixture table and compares the formatted lines in order.
    void lookups() {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        QCOMPARE(Lines(FindPostcodes(FixtureTable(), typed)), expected);
    }

    // A table that is damaged anywhere is refused whole with a message naming the file; it
    // never crashes and is never half used.
    void damagedTablesAreRefused() {
        const QByteArray good = FixtureTableBytes();
        QVERIFY(!good.isEmpty());
        // The file is an 8-byte header followed by qCompress output, so the body starts at offset
        // 8.
        QByteArray body = qUncompress(reinterpret_cast<const uchar*>(good.constData()) + 8,
                                      good.size() - 8);
        // Keeps the good header and recompresses the changed body, so only the body's contents are
        // wrong.
        const auto repack = [&](QByteArray changed) {
            return good.left(8) + qCompress(changed);
        };
        QByteArray badCount = body;
        // The entry count is a little-endian 32-bit value at body offset 8.
        qToLittleEndian<quint32>(99999, badCount.data() + 8); // more entries than there are
        QByteArray badOffset = body;
        // The first prefecture's name far beyond the text.
        qToLittleEndian<quint32>(0x7fffffff, badOffset.data() + 20);
        QByteArray unclosed = body;
        // The last byte of the body is changed, so the final name is no longer closed.
        unclosed.back() = 'x';
        QByteArray hugeClaim = good;
        // Bytes 8 to 11 of the file are qCompress's big-endian length prefix; 0xF0000000 claims a
        // body of about 4 GB.
        qToBigEndian<quint32>(0xF0000000u, hugeClaim.data() + 8);
        // Covers a bad header, a truncated file, a wrong count, a wrong offset and an unclosed
        // name, a false length, and a different first eight bytes.
        const QList<QPair<const char*, QByteArray>> cases = {
            {"empty", QByteArray()},
            {"not a table", QByteArray("SPCX\1\0\0\0garbage")},
            {"cut short", good.left(good.size() / 2)},
            {"entry count", repack(badCount)},
            {"name offset", repack(badOffset)},
            {"unclosed name", repack(unclosed)},
            {"claims a huge body", hugeClaim},
            {"other version", QByteArray("SPCT\1\0\0\0") + good.mid(8)},
        };
        QTemporaryDir dir;
        // Every case overwrites the same path with Truncate, so no bytes carry over from the
        // previous case.
        for (const auto& [name, bytes] : cases) {
            const QString path = dir.path() + "/postcodes.dat";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            QString error;
            // The open must fail, and the message must name the file and say 壊れています.
            QVERIFY2(!PostcodeTable::open(path, &error), name);
            QVERIFY2(error.contains(path) && error.contains(QStringLiteral("壊れています")),
                     qPrintable(error));
        }
        QString error;
        // A file that does not exist gets a different message: it must name the path and say
        // ありません.
        QVERIFY(!PostcodeTable::open(dir.path() + "/none.dat", &error));
        QVERIFY(error.contains(dir.path() + "/none.dat") && error.contains(QStringLiteral("ありません")));
    }

    // The national table that the build packs, when the registry's data was fetched: real
    // building, business and placeholder codes.
    void realTable() {
        // Skipped when the build did not produce the national table.
        const QString path = QStringLiteral(SORANO_PROGRAM_FOLDER "/postcodes.dat");
        if (!QFile::exists(path))
            QSKIP("no national table in this build (scripts/fetch-postcodes did not run)");
        QVERIFY(QFileInfo(path).size() < 3 * 1024 * 1024);
        QString error;
        const std::optional<PostcodeTable> table = PostcodeTable::open(path, &error);
        QVERIFY2(table, qPrintable(error));
        // The size limit, the entry count and the fixed data date guard against a truncated or
        // stale packing.
        QVERIFY(table->entryCount() > 140000);
        QCOMPARE(table->dataDate(), QStringLiteral("2025-09-25"));
        QCOMPARE(Lines(table->lookup(u"1000005")), QStringList{"100-0005 東京都千代田区丸の内"});
        QCOMPARE(Lines(table->lookup(u"0600001")), QStringList{"060-0001 北海道札幌市中央区北一条西"});
        QCOMPARE(Lines(table->lookup(u"1000000")), QStringList{"100-0000 東京都千代田区"});
        QCOMPARE(Lines(table->lookup(u"1006036")), QStringList{"100-6036 東京都千代田区霞が関霞が関ビル３６階"});
        QVERIFY(table->lookup(u"1006099").isEmpty());
        QCOMPARE(table->lookup(u"1008994").value(0).business, QStringLiteral("東京中央郵便局"));
        QCOMPARE(Lines(table->lookup(u"4090211")), QStringList{"409-0211 山梨県北都留郡小菅村"});
        QCOMPARE(Lines(table->lookup(u"7660001")), QStringList{"766-0001 香川県仲多度郡琴平町"});
        // The prefix 100 alone gives more than 400 rows in the national data.
        QVERIFY(table->lookup(u"100").size() > 400);
        QVERIFY(!table->lookup(u"100600").isEmpty());
        QVERIFY(Lines(FindPostcodes(*table, QStringLiteral("まるのうち"))).contains("100-0005 東京都千代田区丸の内"));
        QVERIFY(Lines(FindPostcodes(*table, QStringLiteral("霞ヶ関"))).contains("100-0013 東京都千代田区霞が関"));
        QVERIFY(Lines(FindPostcodes(*table, QStringLiteral("札幌 北1条"))).contains("060-0001 北海道札幌市中央区北一条西"));
        // For a whole address, the area row ranks first.
        QCOMPARE(Lines(FindPostcodes(*table, QStringLiteral("渋谷区道玄坂１丁目"))).value(0), QStringLiteral("150-0043 東京都渋谷区道玄坂"));
    }

    // Before printing: a code the table does not know, or a first address line that does not
    // begin with the code's prefecture and city (or the city alone), is a problem.
    void checksBeforePrinting_data() {
        // fields lists the field ids of the expected problems in the order they are reported; an
        // empty list means no problem.
        QTest::addColumn<QString>("recipientCode");
        QTest::addColumn<QString>("addressLine");
        QTest::addColumn<QString>("senderCode");
        QTest::addColumn<QList<int>>("fields");
        QTest::newRow("all well") << "100-0005" << "東京都千代田区丸の内1-1" << "" << QList<int>{};
        // The address line may begin with the city alone, without the prefecture.
        QTest::newRow("city alone") << "1000005" << "千代田区丸の内1-1" << "" << QList<int>{};
        QTest::newRow("blanks between") << "1000005" << "東京都 千代田区丸の内" << "" << QList<int>{};
        QTest::newRow("unknown code") << "100-0009" << "東京都千代田区" << "" << QList<int>{PostalCode(Recipient)};
        QTest::newRow("other city") << "100-0005" << "北海道札幌市中央区" << ""
                                    << QList<int>{AddressLine(Recipient, 0)};
        // A code shared by two cities accepts an address in either one.
        QTest::newRow("either city of a code") << "1900100" << "西多摩郡日の出町平井" << "" << QList<int>{};
        QTest::newRow("sender code unknown") << "1000005" << "東京都千代田区" << "999-9999"
                                             << QList<int>{PostalCode(Sender)};
        // Business codes are known codes for both recipient and sender.
        QTest::newRow("a business's code") << "100-8994" << "東京都千代田区丸の内2-7-2" << "101-8054" << QList<int>{};
        QTest::newRow("no floor of that number") << "100-6099" << "東京都千代田区霞が関3-2-5" << ""
                                                 << QList<int>{PostalCode(Recipient)};
        QTest::newRow("district left out") << "029-5501" << "岩手県西和賀町左草" << "" << QList<int>{};
        QTest::newRow("district and prefecture left out") << "0295501" << "西和賀町左草" << "" << QList<int>{};
        QTest::newRow("full width and ヶ") << "1000005" << "東京都　千代田区丸の内１－１" << "" << QList<int>{};
        // Codes too short to look up raise nothing here and are left to the slip's own checks.
        QTest::newRow("short codes left to the slip's checks") << "100" << "" << "12" << QList<int>{};
    }
    // Collects problem.field from each problem CheckPostcodes reports.
    void checksBeforePrinting() {
        QFETCH(QString, recipientCode);
        QFETCH(QString, addressLine);
        QFETCH(QString, senderCode);
        QFETCH(QList<int>, fields);
        SlipRecord record;
        record.setField(PostalCode(Recipient), recipientCode);
        record.setField(AddressLine(Recipient, 0), addressLine);
        record.setField(PostalCode(Sender), senderCode);
        QList<int> found;
        for (const SlipProblem& problem : CheckPostcodes(record, FixtureTable()))
            found << problem.field;
        QCOMPARE(found, fields);
    }

    // The checks of a batch run use the table in the program folder, read again when the
    // file changes.
    void batchCheckUsesTheInstalledTable() {
        // The slip is given code 100-0005 with a Hokkaido address, so only a table can show the
        // mismatch.
        QTemporaryDir dir;
        SlipRecord record;
        record.setField(PostalCode(Recipient), QStringLiteral("100-0005"));
        record.setField(AddressLine(Recipient, 0), QStringLiteral("北海道札幌市"));
        record.setField(Name(Recipient), QStringLiteral("山田"));
        const QString slip = dir.path() + "/slip.txt";
        QVERIFY(SaveSlipFile(slip, record, PrintSettings()));
        const auto problems = [&] {
            // The temporary folder serves as the program folder, and only lines mentioning 郵便番号
            // are kept.
            return CheckSlipFiles({slip}, dir.path()).filter(QStringLiteral("郵便番号"));
        };
        QVERIFY(problems().isEmpty()); // no table installed: nothing to hold it against
        // The table is written after the first check, at the path CheckSlipFiles reads from.
        QFile table(PostcodeTablePath(dir.path()));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write(FixtureTableBytes());
        table.close();
        // Exactly one problem, on the recipient's first address line (お届け先 住所1).
        QCOMPARE(problems().size(), 1);
        QVERIFY(problems()[0].contains(QStringLiteral("お届け先 住所1")));
    }

    // lumico on the command line: the matches, one per line, exit 0; none, exit 1; a missing
    // table, a message naming it and exit 2.
    void commandLine() {
        // Output is tab-separated, one match per line; a business's name is added as a third
        // column.
        LumicoFolder folder(FixtureTableBytes());
        LumicoFolder::Run run = folder.run({"--lookup", "1000005"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("100-0005\t東京都千代田区丸の内\n"));
        run = folder.run({"--lookup", "0600001"});
        QCOMPARE(run.out, QStringLiteral("060-0001\t北海道札幌市中央区北一条西\n"));
        run = folder.run({"--lookup", "1000000"});
        QCOMPARE(run.out, QStringLiteral("100-0000\t東京都千代田区\n"));
        run = folder.run({"--search", "千代田", "有楽町"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("100-0006\t東京都千代田区有楽町\n"));
        run = folder.run({"--lookup", "1000009"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        // Text that is not a code and two digits each exit 1 with a message on standard error.
        for (const char* notACode : {"abc", "10"}) {
            run = folder.run({"--lookup", notACode});
            QCOMPARE(run.exitCode, 1);
            QVERIFY(!run.err.isEmpty());
        }
        run = folder.run({"--lookup", "1008994"});
        QCOMPARE(run.out, QStringLiteral("100-8994\t東京都千代田区丸の内２丁目７－２\t東京中央郵便局\n"));
        run = folder.run({"--search", "まるのうち", "とうきょう"});
        QCOMPARE(run.exitCode, 0);
        // Two matches: the area row and the business row.
        QCOMPARE(run.out.count(u'\n'), 2);
        run = folder.run({"--version"});
        QVERIFY2(run.out.contains("postal data 2025-09-25"), qPrintable(run.out));

        // No table file is written, so lookup exits 2 and names the path where the table was
        // expected.
        LumicoFolder bare{QByteArray()};
        run = bare.run({"--lookup", "1000005"});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(bare.dir.path() + "/Sorano/postcodes.dat"), qPrintable(run.err));
    }

    // The acceptance lines against the national table, through the installed program folder.
    void commandLineOnTheRealTable() {
        // The home folder is empty, and the installed LUMICO is run so that it uses the national
        // table beside it.
        if (!QFile::exists(SORANO_PROGRAM_FOLDER "/postcodes.dat"))
            QSKIP("no national table in this build");
        LumicoFolder home{QByteArray()};
        const LumicoFolder::Run run = home.run({"--lookup", "1000005"}, LUMICO);
        QCOMPARE(run.out, QStringLiteral("100-0005\t東京都千代田区丸の内\n"));
    }

    // The window: the code passed in is searched, the first row is selected, Enter takes it and
    // Escape closes without taking anything.
    void windowTakesTheSelectedRow() {
        // Each row taken is recorded, and the callback returns true to accept it.
        QList<PostcodeEntry> taken;
        PostcodeSearchWindow window(FixtureTable(), [&](const PostcodeEntry& entry) {
            taken << entry;
            return true;
        });
        // The full-width query "１００" must be searched as the three-digit prefix.
        window.setQuery(QStringLiteral("１００"));
        window.show();
        window.list()->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("郵便番号検索"));
        // Ten rows, the same as the "100" row of the lookup data.
        QCOMPARE(window.list()->topLevelItemCount(), 10);
        QCOMPARE(window.list()->currentItem()->text(0), QStringLiteral("100-0000"));
        // Down moves from 100-0000 to the second row, 大手町, before Enter takes it.
        QTest::keyClick(window.list(), Qt::Key_Down);
        QTest::keyClick(window.list(), Qt::Key_Return);
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken[0].address(), QStringLiteral("東京都千代田区大手町"));
        // Taking a row closes the window.
        QVERIFY(!window.isVisible());

        // Typing in the list goes on in the search box; words search the addresses.
        PostcodeSearchWindow words(FixtureTable(), [&](const PostcodeEntry& entry) {
            taken << entry;
            return true;
        });
        words.show();
        QVERIFY(QTest::qWaitForWindowExposed(&words));
        words.list()->setFocus();
        // A key event carrying text is sent to the list; the text must move into the search box
        // and run the search.
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("大通"));
        QApplication::sendEvent(words.list(), &typed);
        QCOMPARE(words.searchBox()->text(), QStringLiteral("大通"));
        // Only one row matches 大通.
        QCOMPARE(words.list()->topLevelItemCount(), 1);
        // Escape rejects the dialog, and taken still holds only the row from the first window.
        QTest::keyClick(words.searchBox(), Qt::Key_Escape);
        QCOMPARE(words.result(), int(QDialog::Rejected));
        QCOMPARE(taken.size(), 1);
    }

    // End to end: a running Sorano, the search window taking 100-0005 for it. The result file
    // is written and Shift+F9 reaches Sorano, which fills the recipient's postal code and first
    // address line (as its state file shows once it ends).
    void handsTheRowBackToSorano() {
        QTemporaryDir home;
        QProcess sorano;
        sorano.setProcessEnvironment(HomeEnvironment(home.path()));
        sorano.start(SORANO_PROGRAM, {});
        QVERIFY(sorano.waitForStarted());
        // Not only the socket: the window must answer, its start-up done.
        QTRY_VERIFY_WITH_TIMEOUT(WindowAnswers(home.path() + "/run", Caption), 30000);
        // Saves XDG_RUNTIME_DIR and points it at the run folder WindowAnswers polled, so
        // HandBackPostcode reaches this Sorano; it is restored after the key press.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path() + "/run"));
        const QString dataFolder = home.path() + "/share/Sorano";
        ScriptedDialogs dialogs;
        // The argument is the caption, then ">>>", then the typed code; the parser splits off
        // both.
        const PostcodeSearchRequest request =
            ParsePostcodeSearchArgument(Caption + QStringLiteral(">>>1000005"));
        QCOMPARE(request.caption, Caption);
        PostcodeSearchWindow window(FixtureTable(), [&](const PostcodeEntry& entry) {
            return HandBackPostcode(dataFolder, request.caption, entry.hyphenatedCode(),
                                    entry.address(), dialogs);
        });
        window.setQuery(request.typedCode);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.list()->setFocus();
        QTest::keyClick(window.list(), Qt::Key_Return);
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(dialogs.shown.isEmpty());
        // The result file lumC.sys holds "code,address" as one CP932 line.
        QCOMPARE(ReadCp932Lines(dataFolder + "/lumC.sys").value_or(QStringList()),
                 QStringList{"100-0005,東京都千代田区丸の内"});

        ::kill(pid_t(sorano.processId()), SIGTERM);
        QVERIFY(sorano.waitForFinished(20000));
        SlipRecord state;
        PrintSettings settings;
        ScriptedDialogs quiet;
        SlipWorkspace workspace{state, settings, quiet, {}};
        // The state file is loaded through a workspace with quiet dialogs, so any message it
        // raises is recorded, not shown.
        LoadSlipFile(dataFolder + "/sorano.ini", workspace);
        QCOMPARE(state.field(PostalCode(Recipient)), QStringLiteral("100-0005"));
        QCOMPARE(state.field(AddressLine(Recipient, 0)), QStringLiteral("東京都千代田区丸の内"));
    }

    // No window of that caption: the result stays in the file and the user is told.
    void noWindowLeavesTheResult() {
        // No window has this caption: the hand-back fails but lumC.sys is still written, and one
        // dialog says the window did not answer.
        QTemporaryDir data;
        ScriptedDialogs dialogs;
        QVERIFY(!HandBackPostcode(data.path(), QStringLiteral("どこにもない窓"), "100-0005",
                                  QStringLiteral("東京都千代田区丸の内"), dialogs));
        QVERIFY(QFile::exists(data.path() + "/lumC.sys"));
        QCOMPARE(dialogs.shown.size(), 1);
        QVERIFY(dialogs.shown[0].text.contains(QStringLiteral("応答しませんでした")));
        // An unwritable data folder is told too, and nothing is sent.
        QVERIFY(!HandBackPostcode(data.path() + "/missing/deeper", Caption, "100-0005", "x", dialogs));
        QCOMPARE(dialogs.shown.size(), 2);
    }
};

QTEST_MAIN(PostcodesTest)
#include "tst_postcodes.moc"
