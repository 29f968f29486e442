// Proof before printing: the checks of a slip, the printers' corrections, the alignment sheet,
// and the window's print that checks first.

#include "core/PrinterCorrections.h"
#include "core/SlipChecks.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "editor/FieldBox.h"
#include "editor/MainWindow.h"
#include "editor/SlipView.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "print/PrintedTextChecks.h"

#include "ProgramWindow.h"
#include "RecordingSurface.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "ProgramRun.h"

using namespace sorano;
using namespace sorano::SlipField;

namespace {

// A slip that passes every check.
void FillSound(SlipRecord& record) {
    const QStringList recipient{"100-0005", "03-1234-5678", "東京都千代田区丸の内1-1", "", "",
                                "山田太郎"};
    for (int i = 0; i < PartyFieldCount; ++i)
        record.setField(PartyFirst(Recipient) + i, recipient[i]);
    // The reception date is fields 12 to 14, here 26-12-13. The wished-date rows below are judged
    // against it.
    record.setField(ReceptionYear, "26");
    record.setField(ReceptionMonth, "12");
    record.setField(ReceptionDay, "13");
    // Plain digits with no separator. The row that writes "1,200" into field 25 shows that a comma
    // is reported as a problem.
    record.setField(Amount1, "1200");
}

// Reduces each problem to "field:item", so the rows compare field numbers and item names and
// ignore the message text. The order is whatever the check returned, so callers that need a fixed
// order sort the result.
QStringList Items(const QList<SlipProblem>& problems) {
    QStringList items;
    for (const SlipProblem& problem : problems)
        items << QStringLiteral("%1:%2").arg(problem.field).arg(problem.item);
    return items;
}

// exitCode starts at -1, so a run that never filled it cannot pass for a clean exit 0.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the batch program with the given folder as its home and keeps only the exit code and the
// two outputs.
Run Batch(const QStringList& arguments, const QString& home) {
    const ProgramRun run = RunProgram(SORANO_BATCH, arguments, home);
    return {run.exitCode, run.out, run.err};
}

} // namespace

class PrintProofTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); } // as the programs do at start-up

    // Each row: fields written over a sound slip, and the problems found as "field:item".
    void checks_data() {
        QTest::addColumn<QStringList>("writes"); // "N=text"
        QTest::addColumn<QStringList>("found");
        QTest::newRow("sound") << QStringList{} << QStringList{};
        // Field 5 becomes empty and field 0 gets only five digits, so two problems appear. They
        // are listed as sorted strings, "0:" before "5:".
        QTest::newRow("no name, short postal code")
            << QStringList{"5=", "0=12345"}
            << QStringList{"0:お届け先 郵便番号", "5:お届け先 氏名"};
        // Full-width digits and a full-width dash still count as a seven-digit postal code.
        QTest::newRow("postal code in full width") << QStringList{"0=１００－０００５"}
                                                   << QStringList{};
        // A lone space counts as no address.
        QTest::newRow("no address") << QStringList{"2= "} << QStringList{"2:お届け先 住所1"};
        // Nine digits are flagged, while the eleven-digit mobile number in the next row passes.
        QTest::newRow("phone of 9 digits") << QStringList{"1=03-123-456"}
                                           << QStringList{"1:お届け先 電話番号"};
        QTest::newRow("mobile phone") << QStringList{"1=090-1234-5678"} << QStringList{};
        QTest::newRow("sender postal code short") << QStringList{"6=530"}
                                                  << QStringList{"6:ご依頼主 郵便番号"};
        // Month 2 (field 17) with day 30 (field 18) is no real date, and only the day field is
        // blamed.
        QTest::newRow("wished date not a date") << QStringList{"17=2", "18=30"}
                                                << QStringList{"18:お届け希望日"};
        // With reception on 26-12-13, a wish for 12-1 lies before it and is blamed on the month
        // field.
        QTest::newRow("wished date before reception")
            << QStringList{"12=26", "13=12", "14=13", "17=12", "18=1"}
            << QStringList{"17:お届け希望日"};
        // A wish for 1-5 after a December reception is taken as next January and passes.
        QTest::newRow("wished date next January") << QStringList{"17=1", "18=5"}
                                                  << QStringList{};
        QTest::newRow("amount with separator") << QStringList{"25=1,200"}
                                               << QStringList{"25:金額 1段目"};
        // The name starts with U+20BB7 and the address uses U+2212 in place of a hyphen; each
        // field is reported on its own.
        QTest::newRow("a character the slip file cannot keep")
            << QStringList{"5=\U00020BB7田 一郎", "2=東京都千代田区丸の内1−1"}
            << QStringList{"2:お届け先 住所1", "5:お届け先 氏名"};
    }
    void checks() {
        QFETCH(QStringList, writes);
        QFETCH(QStringList, found);
        SlipRecord record;
        FillSound(record);
        for (const QString& write : writes)
            record.setField(write.section('=', 0, 0).toInt(), write.section('=', 1));
        QStringList items = Items(CheckSlip(record));
        // Sorted because each expected list is written in string order.
        std::sort(items.begin(), items.end());
        QCOMPARE(items, found);
    }

    // Texts that shrink below 6 pt, and characters the print font has no picture for.
    void printedTextChecks() {
        SlipRecord record;
        FillSound(record);
        // Copies is set to "1" before the check runs.
        PrintSettings settings;
        settings.setCopies("1");
        LabelBuff labelBuff(PrintFontName(0));
        // The sound slip must pass before anything is spoilt, so the problems below come only from
        // the two writes.
        QVERIFY(CheckPrintedTexts(record, settings, labelBuff, {}).isEmpty());
        // Sixty characters cannot fit the name box without shrinking below 6 pt.
        record.setField(Name(Recipient), QString(60, u'長'));
        // AddressLine(Recipient, 1) is field 3, "住所2", so the line index counts from 0. U+E000 is
        // a private-use code point that the print font has no picture for.
        record.setField(AddressLine(Recipient, 1), QStringLiteral("ビル\uE000号"));
        const QList<SlipProblem> problems = CheckPrintedTexts(record, settings, labelBuff, {});
        QCOMPARE(Items(problems),
                 (QStringList{"3:お届け先 住所2", "5:お届け先 氏名"}) );
        // The comparison above puts the address problem first, and its message must name the
        // missing code point in this full-width form.
        QVERIFY2(problems[0].problem.contains(QStringLiteral("（U+E000）")), qPrintable(problems[0].problem));

        // One address line too long: that line alone, though all three shrink with it.
        SlipRecord address;
        FillSound(address);
        address.setField(AddressLine(Recipient, 1), QStringLiteral("丸の内ビル"));
        address.setField(AddressLine(Recipient, 2), QString(80, u'長'));
        QCOMPARE(Items(CheckPrintedTexts(address, settings, labelBuff, {})), QStringList{"4:お届け先 住所3"});
    }

    // One correction per printer, held to ±20 mm, with the check setting, in printers.ini.
    void correctionsAreKeptPerPrinter() {
        QTemporaryDir data;
        PrinterCorrections corrections(data.path());
        // A printer that was never set gives the default correction.
        QCOMPARE(corrections.of("Q"), PrinterCorrection{});
        // Checking before printing is on until it is switched off.
        QVERIFY(corrections.checkBeforePrinting());
        QVERIFY(corrections.set("Q", {2, -1.5}));
        // 35 and -99 lie outside ±20 mm. set still returns true and the values are kept at 20 and
        // -20, as the reload below shows.
        QVERIFY(corrections.set("Far", {35, -99}));
        QVERIFY(corrections.setCheckBeforePrinting(false));
        // A second object over the same folder proves that the values were written to disk, not
        // just held in memory.
        const PrinterCorrections again(data.path());
        QCOMPARE(again.of("Q"), (PrinterCorrection{2, -1.5}));
        QCOMPARE(again.of("Far"), (PrinterCorrection{20, -20}));
        QCOMPARE(again.of("Other"), PrinterCorrection{});
        QVERIFY(!again.checkBeforePrinting());
        // The file holds one section per printer name, with the offsets under offset_x_mm and
        // offset_y_mm.
        QFile file(data.path() + "/printers.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("[Q]"));
        QVERIFY(text.contains("offset_x_mm=2"));
        QVERIFY(text.contains("offset_y_mm=-1.5"));
    }

    // sorano-batch --check: one line a problem, exit 3; a sound slip, exit 0.
    void batchCheck() {
        QTemporaryDir home;
        SlipRecord record;
        PrintSettings settings;
        FillSound(record);
        const QString sound = home.filePath("sound.txt");
        QVERIFY(SaveSlipFile(sound, record, settings));
        // The second file empties the recipient's name and gives a five-digit postal code, the
        // same two faults as the "no name" row above.
        record.setField(Name(Recipient), QString());
        record.setField(PostalCode(Recipient), "12345");
        const QString faulty = home.filePath("faulty.txt");
        QVERIFY(SaveSlipFile(faulty, record, settings));

        Run run = Batch({"--check", sound}, home.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QString());
        // One missing file makes the whole run exit 2 with nothing on stdout, even though the
        // first file is sound. A single stderr line names the missing file.
        run = Batch({"--check", sound, home.filePath("missing.txt")}, home.path());
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err.count(u'\n'), 1);
        QVERIFY(run.err.contains("missing.txt"));
        // With a faulty file the run exits 3 and prints one "path: item: message" line per
        // problem, in field order.
        run = Batch({"--check", sound, faulty}, home.path());
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{faulty + ": お届け先 郵便番号: 7桁の数字ではありません（12345）",
                              faulty + ": お届け先 氏名: 入力されていません"}));
    }

    // The alignment sheet: one page of the slip's paper, with the scales and the crosses.
    void testSheet() {
        QTemporaryDir home;
        const QString pdf = home.filePath("sheet.pdf");
        const Run run = Batch({"--test-sheet", "-o", pdf}, home.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QProcess info;
        // pdfinfo and pdftotext are run as outside programs and must be on the PATH.
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        const QString pages = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY(pages.contains(QRegularExpression(R"(Pages:\s+1\n)")));
        // The page is given in points. 220 mm × 72 / 25.4 ≈ 623.6 pt and 127 mm ≈ 360 pt, so the
        // width may print as 623 or 624 with a fraction.
        QVERIFY(pages.contains(QRegularExpression(R"(Page size:\s+62[34](\.\d+)? x 360)")));
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        QVERIFY(text.waitForFinished());
        const QString words = QString::fromUtf8(text.readAllStandardOutput());
        // Sample scale numbers that must come out as text, not as drawn shapes.
        for (const char* number : {"10", "50", "100", "150"})
            QVERIFY2(words.contains(QString::fromLatin1(number)), number);
        QVERIFY(words.contains(QStringLiteral("位置合わせ用紙")));
    }

    // The alignment sheet leaves the printer's correction out and says so, so its scales are
    // the same with or without one; it names where its origin lies; no scale number is cut
    // at the paper's edge.
    void testSheetWithoutCorrection() {
        QTemporaryDir home;
        // Stores a correction for printer Q under this home's share/Sorano folder, so the run
        // below with --as-printer Q can find it.
        QVERIFY(PrinterCorrections(home.path() + "/share/Sorano").set("Q", {2, -1.5}));
        const QString plain = home.filePath("plain.pdf");
        const QString corrected = home.filePath("corrected.pdf");
        QCOMPARE(Batch({"--test-sheet", "-o", plain}, home.path()).exitCode, 0);
        QCOMPARE(Batch({"--test-sheet", "-o", corrected, "--as-printer", "Q"}, home.path()).exitCode, 0);
        const auto words = [](const QString& pdf) {
            QProcess text;
            text.start("pdftotext", {"-bbox", pdf, "-"});
            text.waitForFinished();
            QStringList found;
            // yMax is matched but not captured. Each entry becomes "word@xMin,yMin-xMax" in
            // points, so a shift in any direction changes the string.
            static const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
            for (auto m = word.globalMatch(QString::fromUtf8(text.readAllStandardOutput())); m.hasNext();) {
                const QRegularExpressionMatch w = m.next();
                found << QStringLiteral("%1@%2,%3-%4").arg(w.captured(4), w.captured(1), w.captured(2), w.captured(3));
            }
            return found;
        };
        const auto scale = [&](const QString& pdf) {
            // Scale numbers are the words that are all digits.
            return words(pdf).filter(QRegularExpression(R"(^\d+@)"));
        };
        QVERIFY(scale(plain).size() > 20);
        // Word for word and position for position, the correction must not move the scales.
        QCOMPARE(scale(corrected), scale(plain));
        const QString heading = words(corrected).join(u' ');
        // The corrected sheet's heading states the offsets, with −1.5 written using U+2212 and
        // +2.0 with a plus sign, and says they are not included.
        QVERIFY2(heading.contains(QStringLiteral("\u22121.5")) && heading.contains(QStringLiteral("+2.0")) &&
                     heading.contains(QStringLiteral("含みません")),
                 qPrintable(heading));
        QVERIFY(words(plain).join(u' ').contains(QStringLiteral("補正なし")));
        QVERIFY(words(plain).join(u' ').contains(QStringLiteral("左へ")));

        SlipRecord record;
        PrintSettings settings;
        // A horizontal offset of 2 mm on a 220 × 127 mm paper, saved into the slip file that the
        // sheet is then drawn for.
        settings.setOffset(PrintSettings::Horizontal, "2");
        settings.setPaper(PrintSettings::PaperNumber, "256");
        settings.setPaper(PrintSettings::PaperWidth, "220");
        settings.setPaper(PrintSettings::PaperHeight, "127");
        const QString slip = home.filePath("moved.txt");
        QVERIFY(SaveSlipFile(slip, record, settings));
        const QString moved = home.filePath("moved.pdf");
        QCOMPARE(Batch({"--test-sheet", "-o", moved, slip}, home.path()).exitCode, 0);
        // The 240 label must appear exactly once, so it is neither missing nor split.
        const QStringList last = words(moved).filter(QRegularExpression("^240@"));
        QCOMPARE(last.size(), 1);
        // The part after the last '-' is xMax in points. For example, 623.6 × 25.4 / 72 ≈ 220 mm,
        // the paper's right edge.
        const double right = last.first().section(u'-', -1).toDouble() * 25.4 / 72;
        QVERIFY2(right <= 220, qPrintable(last.first()));
    }

    // The window checks before it prints: 戻る prints nothing and puts the focus in the box
    // chosen; 印刷する prints; with the check switched off nothing is asked. The printer's
    // correction moves every text.
    void windowChecksThenPrints() {
        QTemporaryDir home;
        ProgramWindow program(home.path());
        // The window draws onto these recording surfaces, so the test can read each text's place
        // instead of printing.
        RecordingPrinters printers;
        program.window.setPrinterSurfaces(printers);
        program.start();
        program.settings.setCurrentPrinter(QStringLiteral("Slips"));
        QVERIFY(program.show());
        // Only the name is filled, so the recipient's postal code is the first problem found.
        program.record.setField(Name(Recipient), QStringLiteral("山田"));

        // The scripted answer is 戻る, with the first listed problem chosen.
        program.dialogs.printDespiteProblems = false;
        program.dialogs.problemChosen = 0;
        program.window.printSlip();
        QCOMPARE(program.dialogs.problemLists.size(), 1);
        QCOMPARE(program.dialogs.problemLists[0][0].field, PostalCode(Recipient));
        QVERIFY(printers.surface.texts.isEmpty());
        // QTRY_COMPARE keeps processing events until the focus moves, since it may not land at
        // once.
        QTRY_COMPARE(QApplication::focusWidget(),
                     static_cast<QWidget*>(program.window.slipView().box(PostalCode(Recipient))));

        program.dialogs.printDespiteProblems = true;
        program.window.printSlip();
        // The second print is asked about again, and with "print anyway" it ends exactly one
        // document.
        QCOMPARE(printers.surface.documentsEnded, 1);
        // Returns (-1000, -1000) when "山田" was not drawn, so a missing text fails the comparison
        // below instead of giving a false match.
        const auto nameAt = [&printers] {
            for (const auto& placed : printers.surface.texts) {
                if (placed.text == QStringLiteral("山田"))
                    return QPointF(placed.xMm, placed.yMm);
            }
            return QPointF(-1000, -1000);
        };
        const QPointF plain = nameAt();

        // Written to the same data folder the window uses. The next print picks up both the offset
        // and the switched-off check.
        PrinterCorrections corrections(program.workspace.folders.dataFolder);
        QVERIFY(corrections.setCheckBeforePrinting(false));
        QVERIFY(corrections.set(QStringLiteral("Slips"), {2, -1.5}));
        // Clears the earlier recording so nameAt sees only the third print.
        printers.surface = RecordingSurface();
        program.window.printSlip();
        // The first two prints were each asked about. The third, with the check off, adds no list.
        QCOMPARE(program.dialogs.problemLists.size(), 2); // not asked again
        // The correction is added in millimetres: +2 to x and -1.5 to y.
        QCOMPARE(nameAt(), plain + QPointF(2, -1.5));
        program.window.close();
    }
};

// QTEST_MAIN builds the QApplication that the window and focus checks need.
QTEST_MAIN(PrintProofTest)
#include "tst_print_proof.moc"
