// Slip files: exact bytes written, both reading modes, damaged and short files, failed saves.

#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"
#include "core/SelectPrinter.h"

#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;

namespace {

// Folder holding the slip fixtures. The build supplies SORANO_FIXTURES, and the trailing slash
// lets a fixture name be appended directly.
const QString Fixtures = QStringLiteral(SORANO_FIXTURES "/slips/");

// Gives an empty array when the file cannot be opened, so a comparison against a missing file
// fails as a mismatch. An empty file and a missing one look the same here.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QFile's WriteOnly truncates an existing file, so the whole content is replaced. A failed check
// inside this void helper returns from the helper only; the failure is still recorded, but the
// calling test goes on.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A slip, its settings and folders in a temporary home; the printer list's choice selects
// the printer as the running program does.
struct Desk {
    QTemporaryDir dir;
    SlipRecord record;
    PrintSettings settings;
    ScriptedDialogs dialogs;
    // Members are built in declaration order, and the workspace holds the record, settings and
    // dialogs declared above it, so it must stay last. Its folders start empty and the constructor
    // fills them.
    SlipWorkspace workspace{record, settings, dialogs, {}};

    // Each desk gets its own program folder, data folder and state file inside the temporary
    // directory. The second printer's name is the one the fixture's printer line names.
    Desk() {
        QDir().mkpath(dir.path() + "/program");
        QDir().mkpath(dir.path() + "/data");
        workspace.folders.programFolder = dir.path() + "/program";
        workspace.folders.dataFolder = dir.path() + "/data";
        workspace.folders.stateFile = dir.path() + "/data/sorano.ini";
        settings.setPrinters({"Office", "Sorano_PDF"});
        // The settings object is also the connection's context, so the connection ends when the
        // settings are destroyed.
        QObject::connect(&settings, &PrintSettings::printerEntryChosen, &settings,
                         [this] { SelectPrinter(settings); });
    }

    QString path(const QString& name) const { return dir.path() + "/" + name; }

    // Loads a fixture as the state file or as a library file.
    void load(const QString& fixture, bool asStateFile) {
        // Read as a state file, the fixture replaces the workspace's state file. Read as a library
        // file, it is copied under its own name into the temporary directory.
        const QString target = asStateFile ? workspace.folders.stateFile : path(fixture);
        // QFile::copy does not overwrite an existing target, so a fixture loaded twice in one test
        // needs the old copy removed first.
        QFile::remove(target);
        QVERIFY(QFile::copy(Fixtures + fixture, target));
        QCOMPARE(LoadSlipFile(target, workspace), SlipFileLoad::Loaded);
    }

    // Always writes to the same saved.txt, so each call replaces the last output.
    QByteArray saved() {
        const QString out = path("saved.txt");
        const WriteResult result = SaveSlipFile(out, record, settings);
        // QVERIFY2 expands to a plain return on failure, which cannot compile in a function
        // returning QByteArray, so the check runs inside a void lambda.
        [&] { QVERIFY2(result, qPrintable(result.error)); }();
        return ReadBytes(out);
    }
};

// Every line ends in CR LF, so the split leaves one empty string after the last separator, and it
// is removed. Index i then is the file's line i, counted from 0.
QStringList Lines(const QByteArray& bytes) {
    QStringList lines = DecodeCp932(bytes).split("\r\n");
    lines.removeLast(); // after the last CR LF
    return lines;
}

} // namespace

class SlipFileTest : public QObject {
    Q_OBJECT

private slots:
    // Sign position and trailing blank: a positive number gets a leading blank where the minus
    // would go, and every line ends with a blank. A leading zero is dropped ("0.5" gives " .5 "),
    // blanks inside are removed (" 2 2 0" gives " 220 "), and text with no number, or empty text,
    // is written as " 0 ".
    void numberLine_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("line");
        QTest::newRow("whole") << "5"
                               << " 5 ";
        QTest::newRow("negative") << "-2.5"
                                  << "-2.5 ";
        QTest::newRow("below one") << "0.5"
                                   << " .5 ";
        QTest::newRow("negative below one") << "-0.5"
                                            << "-.5 ";
        QTest::newRow("no number") << "abc"
                                   << " 0 ";
        QTest::newRow("empty") << ""
                               << " 0 ";
        QTest::newRow("blanks inside") << " 2 2 0"
                                       << " 220 ";
        QTest::newRow("large") << "1e20"
                               << " 1E+20 ";
    }
    void numberLine() {
        QFETCH(QString, box);
        QFETCH(QString, line);
        QCOMPARE(SlipFileNumberLine(box), line);
    }

    // A file written by the program reads back and writes out again byte for byte.
    void libraryFileRoundTripsByteForByte() {
        Desk desk;
        // Loading a library file keeps the window's kind, so the kind is set first for the written
        // kind line to match the fixture's.
        desk.record.selectKind(SlipKind::Collect);
        desk.load("collect_state.ini", false);
        QCOMPARE(desk.saved(), ReadBytes(Fixtures + "collect_state.ini"));
    }

    // Covers each line form at once: field lines prefixed "###" with commas, quotes and a lone LF
    // written as they are, True/False option lines, number lines, the "***" printer line and the
    // kind line.
    void writesEveryKindOfLine() {
        Desk desk;
        desk.record.selectKind(SlipKind::Cool);
        desk.record.setField(0, "1,\"2\", 3");
        desk.record.setField(2, "a\nb");
        desk.record.setField(38, "お茶");
        desk.record.setField(39, "2");
        desk.record.setField(40, "0.5");
        desk.record.setField(63, "x");
        desk.record.select(OptionArray::Option5, 4);
        desk.record.select(OptionArray::Option5, 5);
        desk.record.select(OptionArray::Option1, 8); // not carried by the file
        desk.settings.setOffset(PrintSettings::Vertical, "abc");
        desk.settings.setOffset(PrintSettings::Horizontal, "-0.5");
        desk.settings.setCheckAutoDay(1);
        desk.settings.choosePrinterEntry(1);

        const QByteArray bytes = desk.saved();
        // The kind line, "3" for Cool, is followed by twelve empty lines, and the file ends there.
        QVERIFY(bytes.endsWith("\r\n3\r\n" + QByteArray("\r\n").repeated(12)));
        const QStringList lines = Lines(bytes);
        QCOMPARE(lines.size(), 111);
        QCOMPARE(lines[0], QStringLiteral("###1,\"2\", 3"));
        QCOMPARE(lines[2], QStringLiteral("###a\nb"));
        QCOMPARE(lines[38], QStringLiteral("False")); // Option1(0)
        QCOMPARE(lines[67], QStringLiteral("False")); // Option5(4), deselected by Option5(5)
        QCOMPARE(lines[70], QStringLiteral("True"));  // Option5(5)
        // The vertical offset "abc" has no number and the horizontal "-0.5" loses its zero,
        // matching the number-line rows above.
        QCOMPARE(lines[68], QStringLiteral(" 0 "));
        QCOMPARE(lines[69], QStringLiteral("-.5 "));
        QCOMPARE(lines[72], QStringLiteral(" 256 "));
        QCOMPARE(lines[78], QStringLiteral("True"));
        QCOMPARE(lines[79], QStringLiteral("False"));
        // Entry 1 of the printer list is Sorano_PDF, chosen through the connected SelectPrinter.
        QCOMPARE(lines[84], QStringLiteral("***Sorano_PDF"));
        QCOMPARE(lines[85], QStringLiteral("1"));
        // One gift row per line, its four fields joined by "\%&". Here 38 "お茶", 39 "2", 40 "0.5",
        // and 41 holds 2 × 0.5 = 1, computed because the gift rules run under any kind.
        QCOMPARE(lines[86], QStringLiteral("###お茶\\%&2\\%&0.5\\%&1"));
        // The line with fields 62 to 65. The subtotal 62 is the one row amount, 1. Field 63 "x"
        // adds nothing, 64 is empty, so the total 65 is also 1.
        QCOMPARE(lines[92], QStringLiteral("###1\\%&x\\%&\\%&1"));
        QCOMPARE(lines[98], QStringLiteral("3"));
        for (int i = 99; i < 111; ++i)
            QVERIFY(lines[i].isEmpty());
    }

    // Reading the state file leaves the listed fields empty while others are restored. The kind,
    // the marks, the offsets, the font and the printer come from the file, and no dialog appears.
    void stateFileRestoresOnlyWhatLasts() {
        Desk desk;
        desk.load("collect_state.ini", true);
        const SlipRecord& r = desk.record;
        for (int n : {0, 1, 2, 3, 5, 12, 13, 14, 15, 16, 19, 25, 26, 27, 28, 35})
            QVERIFY2(r.field(n).isEmpty(), qPrintable(QString::number(n)));
        QCOMPARE(r.field(6), QStringLiteral("530-0001"));
        QCOMPARE(r.field(10), QStringLiteral("㈱髙島屋ビル"));
        QCOMPARE(r.field(9), QStringLiteral("梅田１－２"));
        QCOMPARE(r.field(31), QStringLiteral("C-9"));
        QCOMPARE(r.field(34), QStringLiteral("鈴木"));
        QCOMPARE(r.field(37), QStringLiteral("予備2"));
        QCOMPARE(r.field(41), QStringLiteral("3000"));
        QCOMPARE(r.field(65), QStringLiteral("3740"));
        QCOMPARE(r.field(70), QStringLiteral("30"));
        QCOMPARE(r.currentKind(), SlipKind::Collect);
        QVERIFY(r.isSelected(OptionArray::Option8, 1));
        QVERIFY(r.isSelected(OptionArray::Option6, 2));
        QCOMPARE(desk.settings.offset(PrintSettings::Vertical), QStringLiteral("-2.5"));
        QCOMPARE(desk.settings.offset(PrintSettings::Horizontal), QStringLiteral("0.5"));
        QCOMPARE(desk.settings.fontIndex(), 1);
        QCOMPARE(desk.settings.currentPrinter(), QStringLiteral("Sorano_PDF"));
        QVERIFY(desk.dialogs.shown.isEmpty());
    }

    // The kind stays Standard although the library file holds one. Quotes, commas and leading
    // blanks in field text come back unchanged.
    void libraryFileKeepsTheKindAndAwkwardTexts() {
        Desk desk;
        desk.load("gift_library.txt", false);
        const SlipRecord& r = desk.record;
        QCOMPARE(r.currentKind(), SlipKind::Standard);
        QCOMPARE(r.field(2), QStringLiteral("\"引用\", 付き"));
        QCOMPARE(r.field(3), QStringLiteral("   先頭に空白"));
        QCOMPARE(r.field(5), QStringLiteral("田中,一郎"));
        QCOMPARE(r.field(41), QStringLiteral("4500"));
        QCOMPARE(r.field(65), QStringLiteral("5225"));
        // The row whose item name held the separator comes back empty.
        for (int n = 42; n <= 45; ++n)
            QVERIFY(r.field(n).isEmpty());
        QVERIFY(r.isSelected(OptionArray::Option5, 5));
    }

    // A file whose kind has no place for a mark it carries: the mark is dropped however the
    // kind comes to be set (the file's own kind line, or a window already in that kind).
    void marksWithoutPlaceAreDroppedOnLoad_data() {
        QTest::addColumn<int>("kindCode");
        QTest::addColumn<int>("array");
        QTest::addColumn<int>("member");
        QTest::addColumn<bool>("asStateFile");
        QTest::newRow("cool 140, state file") << 3 << int(OptionArray::Option1) << 4 << true;
        QTest::newRow("cool 160, library") << 3 << int(OptionArray::Option1) << 5 << false;
        QTest::newRow("collect KM, state file") << 2 << int(OptionArray::Option5) << 3 << true;
        QTest::newRow("collect 回, library") << 2 << int(OptionArray::Option5) << 5 << false;
    }
    // Saves an otherwise empty desk with one mark, rewrites the kind line to the row's code, and
    // encodes the lines back to CP932. A fresh record sharing the desk's settings, dialogs and
    // folders then loads the result.
    void marksWithoutPlaceAreDroppedOnLoad() {
        QFETCH(int, kindCode);
        QFETCH(int, array);
        QFETCH(int, member);
        QFETCH(bool, asStateFile);
        const auto mark = static_cast<OptionArray>(array);
        // Codes 2 and 3 are the only ones used, both named by the data rows.
        const SlipKind kind = *SlipKindFromCode(kindCode);
        Desk desk;
        desk.record.select(mark, member);
        QStringList lines = Lines(desk.saved());
        lines[98] = QString::number(kindCode);
        const QString file = asStateFile ? desk.workspace.folders.stateFile : desk.path("s.txt");
        WriteBytes(file, *EncodeCp932(lines.join("\r\n") + "\r\n"));

        SlipRecord other;
        SlipWorkspace workspace{other, desk.settings, desk.dialogs, desk.workspace.folders};
        if (!asStateFile)
            other.selectKind(kind); // a library file keeps the window's kind
        QCOMPARE(LoadSlipFile(file, workspace), SlipFileLoad::Loaded);
        QCOMPARE(other.currentKind(), kind);
        QVERIFY(!other.isSelected(mark, member));
    }

    // A state file's kind line switches Standard to Cool. The code "7" names no kind, so the next
    // load leaves Cool in place.
    void kindLine() {
        Desk desk;
        desk.record.selectKind(SlipKind::Cool);
        const QByteArray cool = desk.saved();
        desk.record.selectKind(SlipKind::Standard);
        WriteBytes(desk.workspace.folders.stateFile, cool);
        QCOMPARE(LoadSlipFile(desk.workspace.folders.stateFile, desk.workspace),
                 SlipFileLoad::Loaded);
        QCOMPARE(desk.record.currentKind(), SlipKind::Cool);

        QStringList lines = Lines(cool);
        lines[98] = "7";
        WriteBytes(desk.workspace.folders.stateFile, *EncodeCp932(lines.join("\r\n") + "\r\n"));
        LoadSlipFile(desk.workspace.folders.stateFile, desk.workspace);
        QCOMPARE(desk.record.currentKind(), SlipKind::Cool);
    }

    // An empty OptionOff.TXT in the program folder is enough. The state file then leaves the
    // option marks alone, so the earlier Option2 member 5 stays and the file's Option8 member 1 is
    // not taken. The kind, font, offset and fields still load.
    void optionOffFileKeepsEveryOption() {
        Desk desk;
        WriteBytes(desk.workspace.folders.programFolder + "/OptionOff.TXT", "");
        desk.record.select(OptionArray::Option2, 5);
        desk.load("collect_state.ini", true);
        QVERIFY(desk.record.isSelected(OptionArray::Option2, 5));
        QVERIFY(!desk.record.isSelected(OptionArray::Option8, 1));
        QCOMPARE(desk.record.currentKind(), SlipKind::Collect);
        QCOMPARE(desk.settings.fontIndex(), 1);
        QCOMPARE(desk.settings.offset(PrintSettings::Vertical), QStringLiteral("-2.5"));
        QCOMPARE(desk.record.field(6), QStringLiteral("530-0001"));
    }

    // Sets whose lines are all False in the file keep the slip's earlier choice. A set with a True
    // line takes it and drops the old member.
    void groupOfFalseLinesKeepsItsSelection() {
        Desk desk;
        desk.record.select(OptionArray::Option3, 1);
        desk.record.select(OptionArray::Option4, 2);
        desk.record.select(OptionArray::Option2, 0);
        desk.load("gift_library.txt", false);
        QVERIFY(desk.record.isSelected(OptionArray::Option3, 1));
        QVERIFY(desk.record.isSelected(OptionArray::Option4, 2));
        QVERIFY(desk.record.isSelected(OptionArray::Option2, 3)); // the file's choice
        QVERIFY(!desk.record.isSelected(OptionArray::Option2, 0));
    }

    // A printer name missing from the list changes neither the entry nor the current printer.
    void printerLine() {
        Desk desk;
        desk.settings.setPrinters({"Office", "Home"});
        desk.settings.choosePrinterEntry(1);
        desk.load("collect_state.ini", false); // names Sorano_PDF, not installed
        QCOMPARE(desk.settings.printerEntry(), 1);
        QCOMPARE(desk.settings.currentPrinter(), QStringLiteral("Home"));

        // With the name present at entries 0 and 2, the spy counts two choices and the entry ends
        // at 2, the later of the two.
        desk.settings.setPrinters({"Sorano_PDF", "Office", "Sorano_PDF"});
        QSignalSpy chosen(&desk.settings, &PrintSettings::printerEntryChosen);
        desk.load("collect_state.ini", false);
        QCOMPARE(chosen.size(), 2);
        QCOMPARE(desk.settings.printerEntry(), 2);
        QCOMPARE(desk.settings.currentPrinter(), QStringLiteral("Sorano_PDF"));
    }

    // A file that stops early sets only the lines it has, in order. Field 28 is first computed
    // from 25, then overwritten by the file's own empty value. Fields, options and settings past
    // the end keep their earlier values, and so does the kind.
    void shortFileLeavesTheRestUnchanged() {
        Desk desk;
        desk.record.setField(66, "keep");
        desk.record.setField(41, "keep41");
        desk.record.select(OptionArray::Option2, 2);
        desk.settings.setOffset(PrintSettings::Vertical, "3");
        desk.settings.setCheckAutoDay(1);
        desk.load("cut_after_40.txt", false);
        QCOMPARE(desk.record.field(0), QStringLiteral("111-2222"));
        QCOMPARE(desk.record.field(25), QStringLiteral("800"));
        QVERIFY(desk.record.field(28).isEmpty()); // the file's own value after the computed one
        QVERIFY(desk.record.isSelected(OptionArray::Option1, 0));
        QVERIFY(desk.record.isSelected(OptionArray::Option2, 2));
        QCOMPARE(desk.record.field(66), QStringLiteral("keep"));
        QCOMPARE(desk.record.field(41), QStringLiteral("keep41"));
        QCOMPARE(desk.settings.offset(PrintSettings::Vertical), QStringLiteral("3"));
        QCOMPARE(desk.settings.checkAutoDay(), 1);
        QCOMPARE(desk.record.currentKind(), SlipKind::Standard);
    }

    // An empty file still counts as loaded, changes nothing and shows no dialog.
    void emptyFileChangesNothing() {
        Desk desk;
        desk.record.setField(5, "name");
        WriteBytes(desk.path("empty.txt"), "");
        QCOMPARE(LoadSlipFile(desk.path("empty.txt"), desk.workspace), SlipFileLoad::Loaded);
        QCOMPARE(desk.record.field(5), QStringLiteral("name"));
        QVERIFY(desk.dialogs.shown.isEmpty());
    }

    // Whatever bytes a file holds, reading it never stops, and what it put into the slip can
    // always be saved again.
    void randomBytesReadAndSaveAgain() {
        Desk desk;
        // A fixed seed makes every run read the same 200 files. The record carries over from round
        // to round.
        QRandomGenerator random(932);
        for (int round = 0; round < 200; ++round) {
            // Sizes run from 0 to 3999 bytes. About one byte in ten is CR and one in ten is LF, so
            // lines are short and often split by a lone CR or LF.
            QByteArray bytes(int(random.bounded(4000)), '\0');
            for (char& c : bytes) {
                const quint32 pick = random.bounded(10u);
                c = pick == 0 ? '\r' : pick == 1 ? '\n' : char(random.bounded(256u));
            }
            WriteBytes(desk.path("random.txt"), bytes);
            // Only that the load returns matters here. Its result is not checked.
            LoadSlipFile(desk.path("random.txt"), desk.workspace);
            const WriteResult saved =
                SaveSlipFile(desk.path("again.txt"), desk.record, desk.settings);
            QVERIFY2(saved, qPrintable(saved.error));
        }
    }

    // A missing path gives Missing and one warning with this text and title.
    void missingFilesAndFoldersAreReported() {
        Desk desk;
        QCOMPARE(LoadSlipFile(desk.path("none.txt"), desk.workspace), SlipFileLoad::Missing);
        QCOMPARE(desk.dialogs.shown.size(), 1);
        QCOMPARE(desk.dialogs.shown[0].text, QStringLiteral("ファイルがありません"));
        QCOMPARE(desk.dialogs.shown[0].title, QStringLiteral("Sorano[Pipitworksアプリ]"));
        QCOMPARE(desk.dialogs.shown[0].icon, MessageIcon::Warning);

        // A folder is no slip file, and is told apart no further than a missing one.
        QCOMPARE(LoadSlipFile(desk.dir.path(), desk.workspace), SlipFileLoad::Missing);
        QCOMPARE(desk.dialogs.shown.size(), 2);
        QCOMPARE(desk.dialogs.shown[1].text, QStringLiteral("ファイルがありません"));
    }

    // The first save succeeds. The second holds text the save cannot store, and it must report
    // failure and leave the earlier bytes on disk, not a truncated file.
    void failedSaveKeepsTheEarlierFile() {
        Desk desk;
        desk.record.setField(5, "old");
        const QString path = desk.path("slip.txt");
        QVERIFY(SaveSlipFile(path, desk.record, desk.settings));
        const QByteArray before = ReadBytes(path);

        desk.record.setField(5, "雪☃");
        const WriteResult unstorable = SaveSlipFile(path, desk.record, desk.settings);
        QVERIFY(!unstorable);
        QCOMPARE(ReadBytes(path), before);

        // A path inside a folder that does not exist, and a path that is itself a folder, both
        // fail.
        QVERIFY(!SaveSlipFile(desk.path("no/such/folder.txt"), desk.record, desk.settings));
        QVERIFY(!SaveSlipFile(desk.dir.path(), desk.record, desk.settings));
    }
};

// Runs with a core application only, no GUI. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(SlipFileTest)
#include "tst_slip_file.moc"
