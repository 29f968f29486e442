// The program's folders: the per-user data folder, the base folder named by "pwpath.txt",
// the library root and folders, the state file, and the item reader behind "pwpath.txt".

#include "core/Cp932Text.h"
#include "core/InputItems.h"
#include "core/SlipFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "ProgramRun.h"

#include <sys/stat.h>

using namespace sorano;

namespace {

// A temporary home with an application-data folder, and program folders to put in it.
struct Home {
    // Each test gets its own temporary tree, and home() and appData() are paths inside it, so the
    // real user's folders are never touched.
    QTemporaryDir dir;
    QString home() const { return dir.path() + "/home"; }
    QString appData() const { return dir.path() + "/home/.local/share"; }

    // Only the application-data folder is made, with the home as its ancestor; pwpath.txt does not
    // exist until writePathFile is called.
    Home() { QDir().mkpath(appData()); }

    PlatformFolders platform(const QString& programFolder) const {
        // The fields go in this order: program folder, application data, home, desktop; the
        // desktop folder is never created.
        return {programFolder, appData(), home(), home() + "/Desktop"};
    }

    // The bytes go into the home unchanged, so each test sets the file's encoding and line ends
    // exactly; a failed QVERIFY here only returns from this helper.
    void writePathFile(const QByteArray& bytes) const {
        QFile file(home() + "/pwpath.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

} // namespace

class FoldersTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the text, how many items are asked for and the list expected. ASCII blanks
    // and tabs around an item are dropped, a comma or line end closes an item, quotes keep commas
    // inside, text after a closing quote is dropped, and short input is padded with empty items up
    // to the count.
    void inputItems_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one item") << "/srv/shared/" << 1 << QStringList{"/srv/shared/"};
        QTest::newRow("blanks trimmed") << "  a b \t,c" << 2 << QStringList{"a b", "c"};
        // Only one item is asked for, so "/b/" after the comma is never read.
        QTest::newRow("comma ends an item") << "/a/,/b/" << 1 << QStringList{"/a/"};
        QTest::newRow("line end separates")
            << "1000001\r\n東京都" << 2 << QStringList{"1000001", "東京都"};
        QTest::newRow("quoted with comma") << "\"a, b\",c" << 2 << QStringList{"a, b", "c"};
        QTest::newRow("text after the quote dropped") << "\"a\"xyz,c" << 2 << QStringList{"a", "c"};
        QTest::newRow("unclosed quote") << "\"abc" << 1 << QStringList{"abc"};
        QTest::newRow("missing items empty") << "x" << 3 << QStringList{"x", "", ""};
        QTest::newRow("empty text") << "" << 2 << QStringList{"", ""};
        // U+3000 ideographic spaces are not trimmed as blanks and stay in the item.
        QTest::newRow("full-width space kept") << "　a　" << 1 << QStringList{"　a　"};
    }
    void inputItems() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QStringList, items);
        QCOMPARE(ReadInputItems(text, count), items);
    }

    void dataFolderIsNamedByTheProgramFolder() {
        Home home;
        // The data folder takes the last component of the program folder, "Slips", under
        // application data, and is created along the way.
        const SlipFolders folders = ResolveSlipFolders(home.platform("/opt/tools/Slips"));
        QCOMPARE(folders.dataFolder, home.appData() + "/Slips");
        QVERIFY(QFileInfo(folders.dataFolder).isDir());
        QCOMPARE(folders.stateFile, home.appData() + "/Slips/sorano.ini");
        QCOMPARE(folders.programFolder, QStringLiteral("/opt/tools/Slips"));
    }

    void twoInstallsOfTheSameNameShareOneStateFile() {
        Home home;
        // Only the last component counts, so "/a/Slips" and "/b/c/Slips" both resolve to
        // appData/Slips.
        const SlipFolders a = ResolveSlipFolders(home.platform("/a/Slips"));
        const SlipFolders b = ResolveSlipFolders(home.platform("/b/c/Slips"));
        QCOMPARE(a.dataFolder, b.dataFolder);
        QCOMPARE(a.stateFile, b.stateFile);
    }

    void programFolderAtTheRoot() {
        Home home;
        // With "/" the last component is empty, so the data folder is application data itself with
        // a closing slash, and the state file path keeps the doubled slash.
        const SlipFolders folders = ResolveSlipFolders(home.platform("/"));
        QCOMPARE(folders.dataFolder, home.appData() + "/");
        QCOMPARE(folders.stateFile, home.appData() + "//sorano.ini");
    }

    void missingApplicationDataFolderIsCreated() {
        QTemporaryDir dir;
        // The application-data folder "new/share" does not exist yet, so both of its levels must
        // be made as well as Slips.
        const PlatformFolders platform{"/x/Slips", dir.path() + "/new/share", dir.path(), {}};
        QCOMPARE(ResolveDataFolder(platform), dir.path() + "/new/share/Slips");
        QVERIFY(QFileInfo(dir.path() + "/new/share/Slips").isDir());
    }

    void dataFolderThatCannotBeCreatedIsPassedOver() {
        QTemporaryDir dir;
        // A plain file stands where the application-data folder should be, so no folder can be
        // made beneath it.
        QFile blocker(dir.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const PlatformFolders platform{"/x/Slips", dir.path() + "/file", dir.path(), {}};
        // Resolution still finishes: the paths are reported as they would be, and with no
        // pwpath.txt in the home (dir itself) the base folder falls back to that home.
        const SlipFolders folders = ResolveSlipFolders(platform);
        QCOMPARE(folders.dataFolder, dir.path() + "/file/Slips");
        QCOMPARE(folders.stateFile, dir.path() + "/file/Slips/sorano.ini");
        QCOMPARE(folders.baseFolder, dir.path() + "/");
    }

    void withoutPathFileTheHomeIsTheBase() {
        Home home;
        const SlipFolders folders = ResolveSlipFolders(home.platform("/opt/Slips"));
        // Base folders end in a slash, so the library root is the base plus "Mem_Data/Sorano_",
        // and LibraryFolder appends the kind's name to it.
        QCOMPARE(folders.baseFolder, home.home() + "/");
        QCOMPARE(folders.libraryRoot, home.home() + "/Mem_Data/Sorano_");
        QCOMPARE(LibraryFolder(folders.libraryRoot, SlipKind::Gift),
                 home.home() + "/Mem_Data/Sorano_ギフト");
    }

    void libraryFolderPerKind() {
        const QString root = "/h/Mem_Data/Sorano_";
        QCOMPARE(LibraryFolder(root, SlipKind::Standard),
                 QStringLiteral("/h/Mem_Data/Sorano_普通"));
        QCOMPARE(LibraryFolder(root, SlipKind::Gift), QStringLiteral("/h/Mem_Data/Sorano_ギフト"));
        QCOMPARE(LibraryFolder(root, SlipKind::Collect),
                 QStringLiteral("/h/Mem_Data/Sorano_コレクト"));
        QCOMPARE(LibraryFolder(root, SlipKind::Cool), QStringLiteral("/h/Mem_Data/Sorano_クール"));
    }

    // Each row: the bytes of "pwpath.txt" ("%S" stands for an existing shared folder) and the
    // base folder expected ("%H" the home followed by "/").
    void pathFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("base");
        QTest::newRow("folder with closing slash") << QByteArray("%S/\r\n") << "%S/";
        QTest::newRow("folder without closing slash") << QByteArray("%S") << "%S";
        QTest::newRow("comma in the line") << QByteArray("%S/,other\r\n") << "%S/";
        QTest::newRow("blanks and quotes") << QByteArray("  \"%S/\"  \r\n") << "%S/";
        QTest::newRow("only the first line") << QByteArray("\r\n%S/\r\n") << "%H";
        QTest::newRow("missing folder") << QByteArray("/no/such/folder/\r\n") << "%H";
        QTest::newRow("a file, not a folder") << QByteArray("%S/file.txt") << "%H";
        QTest::newRow("empty") << QByteArray() << "%H";
        QTest::newRow("binary") << QByteArray("\x00\xff\x81\x01\x02", 5) << "%H";
        QTest::newRow("huge without line end") << QByteArray(1 << 20, 'x') << "%H";
    }
    void pathFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, base);
        Home home;
        // The shared folder has a non-ASCII name, so the path file must be read as CP932; the name
        // is encoded the same way here and spliced into each row's bytes.
        const QString shared = home.dir.path() + "/共有";
        QVERIFY(QDir().mkpath(shared));
        // A file inside the shared folder lets the "a file, not a folder" row name something that
        // exists but is not a directory.
        QFile marker(shared + "/file.txt");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        const std::optional<QByteArray> sharedBytes = EncodeCp932(shared);
        QVERIFY(sharedBytes);
        home.writePathFile(bytes.replace("%S", *sharedBytes));

        const SlipFolders folders = ResolveSlipFolders(home.platform("/opt/Slips"));
        // The expected text gets the same substitutions in Unicode, with %H meaning the home plus
        // its closing slash.
        const QString expected =
            QString(base).replace("%S", shared).replace("%H", home.home() + "/");
        QCOMPARE(folders.baseFolder, expected);
        QCOMPARE(folders.libraryRoot, expected + "Mem_Data/Sorano_");
    }

    // A shop's addresses are the user's alone: the data folder is made 0700 (and closed to
    // others when found open), and so are Mem_Data and the files made in them, whatever the
    // file-creation mask; a real address-book import and group export leave nothing readable.
    void dataIsPrivate() {
        QTemporaryDir home;
        // A umask of 022 alone would leave new files readable by group and others, so any privacy
        // seen below comes from the program; the old mask is put back after the runs.
        const mode_t mask = ::umask(022);
        QDir().mkpath(home.path() + "/share/Sorano");
        // The pre-made data folder is opened up (rwx for the owner, r-x for group and others), so
        // the check shows an existing folder being closed, not only a new one created closed.
        QFile::setPermissions(home.path() + "/share/Sorano", QFileDevice::Permissions(0x7755));
        // The program folder ends in "Sorano", so the data folder resolved is share/Sorano, the
        // one opened up above.
        const QString data = ResolveDataFolder({home.path() + "/Sorano", home.path() + "/share", home.path(), {}});
        // 0x0077 covers Qt's group and other permission bits, and none of them may remain.
        QCOMPARE(int(QFile::permissions(data) & 0x0077), 0);
        QVERIFY(WriteCp932Lines(data + "/new.sys", {"x"}));
        QCOMPARE(int(QFile::permissions(data + "/new.sys") & 0x0077), 0);

        QFile csv(home.filePath("orders.csv"));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("氏名,住所\n山田太郎,東京都千代田区丸の内1-1\n");
        csv.close();
        // The companion program runs with this temporary home, imports the one CSV row into group
        // g, then exports that group, creating the files checked below.
        QCOMPARE(RunProgram(MEMORA, {"import-csv", csv.fileName(), "--group", "g"}, home.path()).exitCode, 0);
        QCOMPARE(RunProgram(MEMORA, {"export-group", "g"}, home.path()).exitCode, 0);
        ::umask(mask);
        // Each path must first exist, showing the runs produced it, before its group and other
        // bits are checked.
        for (const QString& path : {data + "/addressbook.sqlite",
                                    data + "/mem5.sys", home.path() + "/Mem_Data",
                                    home.path() + "/Mem_Data/Gro1", home.path() + "/Mem_Data/Gro1/■山田太郎"}) {
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
            QVERIFY2((QFile::permissions(path) & 0x0077) == 0, qPrintable(path));
        }
    }
};

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(FoldersTest)
#include "tst_folders.moc"
