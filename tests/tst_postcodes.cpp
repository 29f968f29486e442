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

const QString Caption = QStringLiteral("Sorano[Pipitworksアプリ]");

QByteArray FixtureTableBytes() {
    QString error;
    const QList<PostcodeRow> rows =
        ReadPostcodeSource(QStringLiteral(SORANO_FIXTURES "/postcodes"), &error);
    return rows.isEmpty() ? QByteArray() : PackPostcodeTable(rows);
}

PostcodeTable FixtureTable() {
    return *PostcodeTable::fromBytes(FixtureTableBytes(), QStringLiteral("fixture"));
}

QStringList Lines(const QList<PostcodeEntry>& entries) {
    QStringList lines;
    for (const PostcodeEntry& entry : entries)
        lines << entry.hyphenatedCode() + u' ' + entry.address();
    return lines;
}

// A program folder of its own with a copy of lumico and, when given, a table.
struct LumicoFolder {
    QTemporaryDir dir;
    QString program() const { return dir.path() + "/Sorano/lumico"; }

    explicit LumicoFolder(const QByteArray& table) {
        QDir().mkpath(dir.path() + "/Sorano");
        QFile::copy(LUMICO, program());
        if (!table.isNull()) {
            QFile file(dir.path() + "/Sorano/postcodes.dat");
            file.open(QIODevice::WriteOnly);
            file.write(table);
        }
    }

    struct Run {
        int exitCode;
        QString out;
        QString err;
    };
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

class PostcodesTest : public QObject {
    Q_OBJECT

private slots:
    // The registry's data, cleaned as the search shows it: the placeholder row is the city
    // alone, notes in parentheses go, split rows are joined, a code of two cities gives both,
    // and a large building's floors give the building.
    void lookups_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("code") << "1000005" << QStringList{"100-0005 東京都千代田区丸の内"};
        QTest::newRow("leading zero") << "0600001" << QStringList{"060-0001 北海道札幌市中央区北一条西"};
        QTest::newRow("full width, hyphen") << "〒１００－０００５" << QStringList{"100-0005 東京都千代田区丸の内"};
        QTest::newRow("placeholder is the city") << "1000000" << QStringList{"100-0000 東京都千代田区"};
        QTest::newRow("note dropped") << "1000004" << QStringList{"100-0004 東京都千代田区大手町"};
        QTest::newRow("note of a range") << "0600042" << QStringList{"060-0042 北海道札幌市中央区大通西"};
        QTest::newRow("split rows joined") << "0640941" << QStringList{"064-0941 北海道札幌市中央区旭ケ丘"};
        QTest::newRow("two cities") << "1900100"
                                    << QStringList{"190-0100 東京都あきる野市",
                                                   "190-0100 東京都西多摩郡日の出町"};
        QTest::newRow("building floor") << "1006012" << QStringList{"100-6012 東京都千代田区霞が関霞が関ビル"};
        QTest::newRow("three digits") << "100"
                                      << QStringList{"100-0000 東京都千代田区", "100-0004 東京都千代田区大手町",
                                                     "100-0005 東京都千代田区丸の内",
                                                     "100-0006 東京都千代田区有楽町"};
        QTest::newRow("six digits") << "100000"
                                    << QStringList{"100-0000 東京都千代田区", "100-0004 東京都千代田区大手町",
                                                   "100-0005 東京都千代田区丸の内",
                                                   "100-0006 東京都千代田区有楽町"};
        QTest::newRow("unknown code") << "1000009" << QStringList{};
        QTest::newRow("two digits are too few") << "10" << QStringList{};
        QTest::newRow("address words") << "千代田　丸の内" << QStringList{"100-0005 東京都千代田区丸の内"};
        QTest::newRow("half-width kana widened") << "ｻｯﾎﾟﾛ" << QStringList{};
        QTest::newRow("words in any part") << "北海道 大通" << QStringList{"060-0042 北海道札幌市中央区大通西"};
    }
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
        QByteArray body = qUncompress(reinterpret_cast<const uchar*>(good.constData()) + 8,
                                      good.size() - 8);
        const auto repack = [&](QByteArray changed) {
            return good.left(8) + qCompress(changed);
        };
        QByteArray badCount = body;
        qToLittleEndian<quint32>(99999, badCount.data() + 8); // more entries than there are
        QByteArray badOffset = body;
        // The first prefecture's name far beyond the text.
        qToLittleEndian<quint32>(0x7fffffff, badOffset.data() + 20);
        QByteArray unclosed = body;
        unclosed.back() = 'x';
        QByteArray hugeClaim = good;
        qToBigEndian<quint32>(0xF0000000u, hugeClaim.data() + 8);
        const QList<QPair<const char*, QByteArray>> cases = {
            {"empty", QByteArray()},
            {"not a table", QByteArray("SPCX\1\0\0\0garbage")},
            {"cut short", good.left(good.size() / 2)},
            {"entry count", repack(badCount)},
            {"name offset", repack(badOffset)},
            {"unclosed name", repack(unclosed)},
            {"claims a huge body", hugeClaim},
            {"other version", QByteArray("SPCT\2\0\0\0") + good.mid(8)},
        };
        QTemporaryDir dir;
        for (const auto& [name, bytes] : cases) {
            const QString path = dir.path() + "/postcodes.dat";
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
            file.close();
            QString error;
            QVERIFY2(!PostcodeTable::open(path, &error), name);
            QVERIFY2(error.contains(path) && error.contains(QStringLiteral("壊れています")),
                     qPrintable(error));
        }
        QString error;
        QVERIFY(!PostcodeTable::open(dir.path() + "/none.dat", &error));
        QVERIFY(error.contains(dir.path() + "/none.dat") && error.contains(QStringLiteral("ありません")));
    }

    // The national table that the build packs, when the registry's data was fetched.
    void realTable() {
        const QString path = QStringLiteral(SORANO_PROGRAM_FOLDER "/postcodes.dat");
        if (!QFile::exists(path))
            QSKIP("no national table in this build (scripts/fetch-postcodes did not run)");
        QVERIFY(QFileInfo(path).size() < 3 * 1024 * 1024);
        QString error;
        const std::optional<PostcodeTable> table = PostcodeTable::open(path, &error);
        QVERIFY2(table, qPrintable(error));
        QVERIFY(table->entryCount() > 100000);
        QCOMPARE(Lines(table->lookup(u"1000005")), QStringList{"100-0005 東京都千代田区丸の内"});
        QCOMPARE(Lines(table->lookup(u"0600001")), QStringList{"060-0001 北海道札幌市中央区北一条西"});
        QCOMPARE(Lines(table->lookup(u"1000000")), QStringList{"100-0000 東京都千代田区"});
        QVERIFY(Lines(FindPostcodes(*table, QStringLiteral("千代田 丸の内")))
                    .contains("100-0005 東京都千代田区丸の内"));
    }

    // Before printing: a code the table does not know, or a first address line that does not
    // begin with the code's prefecture and city (or the city alone), is a problem.
    void checksBeforePrinting_data() {
        QTest::addColumn<QString>("recipientCode");
        QTest::addColumn<QString>("addressLine");
        QTest::addColumn<QString>("senderCode");
        QTest::addColumn<QList<int>>("fields");
        QTest::newRow("all well") << "100-0005" << "東京都千代田区丸の内1-1" << "" << QList<int>{};
        QTest::newRow("city alone") << "1000005" << "千代田区丸の内1-1" << "" << QList<int>{};
        QTest::newRow("blanks between") << "1000005" << "東京都 千代田区丸の内" << "" << QList<int>{};
        QTest::newRow("unknown code") << "100-0009" << "東京都千代田区" << "" << QList<int>{PostalCode(Recipient)};
        QTest::newRow("other city") << "100-0005" << "北海道札幌市中央区" << ""
                                    << QList<int>{AddressLine(Recipient, 0)};
        QTest::newRow("either city of a code") << "1900100" << "西多摩郡日の出町平井" << "" << QList<int>{};
        QTest::newRow("sender code unknown") << "1000005" << "東京都千代田区" << "999-9999"
                                             << QList<int>{PostalCode(Sender)};
        QTest::newRow("short codes left to the slip's checks") << "100" << "" << "12" << QList<int>{};
    }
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
        QTemporaryDir dir;
        SlipRecord record;
        record.setField(PostalCode(Recipient), QStringLiteral("100-0005"));
        record.setField(AddressLine(Recipient, 0), QStringLiteral("北海道札幌市"));
        record.setField(Name(Recipient), QStringLiteral("山田"));
        const QString slip = dir.path() + "/slip.txt";
        QVERIFY(SaveSlipFile(slip, record, PrintSettings()));
        const auto problems = [&] {
            return CheckSlipFiles({slip}, dir.path()).filter(QStringLiteral("郵便番号"));
        };
        QVERIFY(problems().isEmpty()); // no table installed: nothing to hold it against
        QFile table(PostcodeTablePath(dir.path()));
        QVERIFY(table.open(QIODevice::WriteOnly));
        table.write(FixtureTableBytes());
        table.close();
        QCOMPARE(problems().size(), 1);
        QVERIFY(problems()[0].contains(QStringLiteral("お届け先 住所1")));
    }

    // lumico on the command line: the matches, one per line, exit 0; none, exit 1; a missing
    // table, a message naming it and exit 2.
    void commandLine() {
        LumicoFolder folder(FixtureTableBytes());
        LumicoFolder::Run run = folder.run({"--lookup", "1000005"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("100-0005\t東京都千代田区丸の内\n"));
        run = folder.run({"--lookup", "0600001"});
        QCOMPARE(run.out, QStringLiteral("060-0001\t北海道札幌市中央区北一条西\n"));
        run = folder.run({"--lookup", "1000000"});
        QCOMPARE(run.out, QStringLiteral("100-0000\t東京都千代田区\n"));
        run = folder.run({"--search", "千代田", "丸の内"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("100-0005\t東京都千代田区丸の内\n"));
        run = folder.run({"--lookup", "1000009"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        run = folder.run({"--lookup", "abc"});
        QCOMPARE(run.exitCode, 2);

        LumicoFolder bare{QByteArray()};
        run = bare.run({"--lookup", "1000005"});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.err.contains(bare.dir.path() + "/Sorano/postcodes.dat"), qPrintable(run.err));
    }

    // The acceptance lines against the national table, through the installed program folder.
    void commandLineOnTheRealTable() {
        if (!QFile::exists(SORANO_PROGRAM_FOLDER "/postcodes.dat"))
            QSKIP("no national table in this build");
        LumicoFolder home{QByteArray()};
        const LumicoFolder::Run run = home.run({"--lookup", "1000005"}, LUMICO);
        QCOMPARE(run.out, QStringLiteral("100-0005\t東京都千代田区丸の内\n"));
    }

    // The window: the code passed in is searched, the first row is selected, Enter takes it and
    // Escape closes without taking anything.
    void windowTakesTheSelectedRow() {
        QList<PostcodeEntry> taken;
        PostcodeSearchWindow window(FixtureTable(), [&](const PostcodeEntry& entry) {
            taken << entry;
            return true;
        });
        window.setQuery(QStringLiteral("１００"));
        window.show();
        window.list()->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("郵便番号検索"));
        QCOMPARE(window.list()->topLevelItemCount(), 4);
        QCOMPARE(window.list()->currentItem()->text(0), QStringLiteral("100-0000"));
        QTest::keyClick(window.list(), Qt::Key_Down);
        QTest::keyClick(window.list(), Qt::Key_Return);
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken[0].address(), QStringLiteral("東京都千代田区大手町"));
        QVERIFY(!window.isVisible());

        // Typing in the list goes on in the search box; words search the addresses.
        PostcodeSearchWindow words(FixtureTable(), [&](const PostcodeEntry& entry) {
            taken << entry;
            return true;
        });
        words.show();
        QVERIFY(QTest::qWaitForWindowExposed(&words));
        words.list()->setFocus();
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("大通"));
        QApplication::sendEvent(words.list(), &typed);
        QCOMPARE(words.searchBox()->text(), QStringLiteral("大通"));
        QCOMPARE(words.list()->topLevelItemCount(), 1);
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
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(home.path() + "/run"));
        const QString dataFolder = home.path() + "/share/Sorano";
        ScriptedDialogs dialogs;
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
        QCOMPARE(ReadCp932Lines(dataFolder + "/lumC.sys").value_or(QStringList()),
                 QStringList{"100-0005,東京都千代田区丸の内"});

        ::kill(pid_t(sorano.processId()), SIGTERM);
        QVERIFY(sorano.waitForFinished(20000));
        SlipRecord state;
        PrintSettings settings;
        ScriptedDialogs quiet;
        SlipWorkspace workspace{state, settings, quiet, {}};
        LoadSlipFile(dataFolder + "/sorano.ini", workspace);
        QCOMPARE(state.field(PostalCode(Recipient)), QStringLiteral("100-0005"));
        QCOMPARE(state.field(AddressLine(Recipient, 0)), QStringLiteral("東京都千代田区丸の内"));
    }

    // No window of that caption: the result stays in the file and the user is told.
    void noWindowLeavesTheResult() {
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
