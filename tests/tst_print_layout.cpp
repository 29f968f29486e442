// The slip layout on the recording surface: every block's place, size and font for the four
// kinds, the fitting and box rules, the marks, and the copies.

#include "core/SlipRecord.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "core/PrintSettings.h"
#include "print/PrintSlip.h"
#include "RecordingSurface.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;

namespace {

using Placed = RecordingSurface::PlacedText;

// A slip printed onto the recorder with offsets 0 and 0 (X0 = -23.5, Y0 = 3).
struct Print {
    SlipRecord record;
    PrintSettings settings;
    RecordingSurface surface;
    // Measures texts the way the print code does; run keeps its font in step with the surface, so
    // the widths the tests compute match what was printed.
    LabelBuff labelBuff{PrintFontName(0), 1200};
    // A fresh empty folder handed to PrintSlip as the program folder, so a slip prints without
    // NAME_CENTER.TXT until a test writes that file there.
    QTemporaryDir programFolder;

    explicit Print(SlipKind kind) { record.selectKind(kind); }

    // Prints once onto the recorder; call it again after any settings change, since the font is
    // read from settings.fontIndex here and not when the setting is changed.
    void run() {
        // Clearing first leaves only this run's texts, so a second run on the same Print, as in
        // namesCentredByTheMarkerFile, is not mixed with the first.
        surface.texts.clear();
        surface.setFontName(PrintFontName(settings.fontIndex()));
        // The buffer gets the same font as the surface; without this, measure would keep reporting
        // widths in font 0 after chooseFont(1).
        labelBuff.setFontName(PrintFontName(settings.fontIndex()));
        // PrintSlip draws the whole slip onto the surface and looks in the program folder for
        // files such as NAME_CENTER.TXT.
        PrintSlip(record, settings, surface, labelBuff, programFolder.path());
    }

    // Texts that show something (blank padding dropped).
    QList<Placed> visible() const {
        QList<Placed> shown;
        for (const Placed& placed : surface.texts) {
            // Trimming drops texts made only of spaces, such as the padding of unused digit boxes,
            // while right-aligned texts with leading spaces stay in, spaces and all.
            if (!placed.text.trimmed().isEmpty())
                shown.append(placed);
        }
        return shown;
    }

    // The one text placed as `text` (trimmed); fails the test when there is not exactly one.
    Placed find(const QString& text) const {
        QList<Placed> found;
        for (const Placed& placed : surface.texts) {
            // Matching is on the trimmed text, so a padded amount like "    800" is found as
            // "800"; callers compare .text when the padding matters.
            if (placed.text.trimmed() == text)
                found.append(placed);
        }
        // QVERIFY2 returns from the enclosing function on failure, which a function returning
        // Placed cannot do, so it runs inside a void lambda: the failure is recorded and find
        // carries on.
        [&] {
            QVERIFY2(found.size() == 1,
                     qPrintable(QStringLiteral("%1 × \"%2\"").arg(found.size()).arg(text)));
        }();
        // With nothing found this is a default Placed, so the caller's later checks run on empty
        // values after the recorded failure.
        return found.value(0);
    }

    // Collects every placed mark glyph, compared untrimmed; marks and receiptService expect zero
    // or one of these.
    QList<Placed> marks() const {
        QList<Placed> found;
        for (const Placed& placed : surface.texts) {
            if (placed.text == "○" || placed.text == "∨")
                found.append(placed);
        }
        return found;
    }
};

// The origin of the form on the recorder: every expected position below is X0 or Y0 plus the
// layout's millimetres, so 108 mm across prints at 84.5.
constexpr double X0 = -23.5;
constexpr double Y0 = 3;

// Positions are compared to within a millionth of a millimetre, so layout values must come out
// exact, not merely close.
bool Near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

// Sizes come in whole device pixels: 11 points print as 10.98 at 1200 dpi.
#define CHECK_SIZE(actual, points)                                                                 \
    QVERIFY2(std::abs((actual) - (points)) < 0.05,                                                 \
             qPrintable(QStringLiteral("size %1, expected about %2").arg(actual).arg(points)))

// The argument is evaluated once into p_, so a call like print.find inside it runs, and checks for
// a single match, only once; the do-while makes the macro one statement inside unbraced for loops.
#define CHECK_AT(placed, x, y)                                                                     \
    do {                                                                                           \
        const Placed p_ = (placed);                                                                \
        QVERIFY2(Near(p_.xMm, (x)) && Near(p_.yMm, (y)),                                           \
                 qPrintable(QStringLiteral("\"%1\" at %2, %3; expected %4, %5")                    \
                                .arg(p_.text)                                                      \
                                .arg(p_.xMm)                                                       \
                                .arg(p_.yMm)                                                       \
                                .arg(x)                                                            \
                                .arg(y)));                                                         \
    } while (false)

} // namespace

class PrintLayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Offsets add to the origin: vertical -2 and horizontal 1.5 move field 12 from its place 108,
    // 94 to -23.5 + 1.5 + 108 and 3 - 2 + 94, written as -22 + 108 and 1 + 94.
    void offsetsMoveTheWholePrint() {
        Print print(SlipKind::Standard);
        print.settings.setOffset(PrintSettings::Vertical, "-2");
        print.settings.setOffset(PrintSettings::Horizontal, "1.5");
        print.record.setField(12, "26");
        print.run();
        CHECK_AT(print.find("26"), -22 + 108, 1 + 94);
    }

    // PostalCodeBoxes keeps seven boxes of digits: the hyphen, dash and long-vowel marks of these
    // rows are dropped, an eighth digit is cut off, a short code is padded with spaces, and
    // full-width digits stay full width.
    void postalCodeBoxes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("boxes");
        QTest::newRow("hyphen") << "123-4567"
                                << "1234567";
        QTest::newRow("short") << "1234"
                               << "1234   ";
        QTest::newRow("long") << "123-45678"
                              << "1234567";
        QTest::newRow("long vowel marks") << "123ー45ｰ6－7‐"
                                          << "1234567";
        QTest::newRow("full-width kept") << "１２３"
                                         << "１２３    ";
    }
    void postalCodeBoxes() {
        QFETCH(QString, code);
        QFETCH(QString, boxes);
        QCOMPARE(PostalCodeBoxes(code), boxes);
    }

    // The recipient's postal digits go one per box in two groups of three, 19/3 mm apart from 45.5
    // and from 70, with the seventh at 89; the full-width telephone comes out as eleven half-width
    // digits with its dashes dropped.
    void recipientPostalCodeAndPhone() {
        Print print(SlipKind::Standard);
        print.record.setField(0, "123-4567");
        print.record.setField(1, "０９０－１２３４－５６７８");
        print.run();
        const QList<double> boxX{
            45.5, 45.5 + 19.0 / 3, 45.5 + 38.0 / 3, 70, 70 + 19.0 / 3, 70 + 38.0 / 3, 89};
        // Rows are picked out by height alone, so nothing else set in this test may print at Y0 +
        // 8.5 or Y0 + 20.
        QList<Placed> digits;
        for (const Placed& p : print.visible())
            if (Near(p.yMm, Y0 + 8.5))
                digits.append(p);
        QCOMPARE(digits.size(), 7);
        for (int k = 0; k < 7; ++k) {
            QCOMPARE(digits[k].text, QString::number(k + 1));
            CHECK_AT(digits[k], X0 + boxX[k], Y0 + 8.5);
            CHECK_SIZE(digits[k].fontSize, 22);
        }
        QList<Placed> phone;
        for (const Placed& p : print.visible())
            if (Near(p.yMm, Y0 + 20))
                phone.append(p);
        QCOMPARE(phone.size(), 11);
        QCOMPARE(phone[0].text, QStringLiteral("0"));
        CHECK_AT(phone[10], X0 + 44.5 + 10 * 50.0 / 11, Y0 + 20); // 89.95
        QCOMPARE(phone[10].text, QStringLiteral("8"));
    }

    // Every box of the runs of digit boxes, on every kind: a digit off its box by a wrong
    // pitch or start shows here, whichever box it is.
    void everyDigitBox_data() {
        // Each row names a field, its digits, the height of its row and the x of each box; a
        // points value of -1 leaves the size unchecked, as for the telephone.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("y");
        QTest::addColumn<QList<double>>("xs");
        QTest::addColumn<double>("points");
        const QList<double> recipientPostal{45.5, 45.5 + 19.0 / 3, 45.5 + 38.0 / 3, 70,
                                            70 + 19.0 / 3, 70 + 38.0 / 3, 89};
        // Sender postal boxes are 7.5 mm apart in two groups, the fourth at 71 after a wider gap.
        const QList<double> senderPostal{45.5, 53, 60.5, 71, 78.5, 86, 93.5};
        QList<double> recipientPhone;
        // Telephone boxes share 50 mm among eleven digits from 44.5, so box k is at 44.5 + k ×
        // 50/11.
        for (int k = 0; k < 11; ++k)
            recipientPhone << 44.5 + k * 50.0 / 11;
        for (const SlipKind kind : {SlipKind::Standard, SlipKind::Gift, SlipKind::Collect, SlipKind::Cool}) {
            // The caption is held in a QByteArray so constData stays valid while addRow formats
            // the row name.
            const QByteArray name = SlipKindCaption(kind).toUtf8();
            QTest::addRow("%s recipient postal code", name.constData())
                << int(kind) << 0 << "1234567" << 8.5 << recipientPostal << 22.0;
            QTest::addRow("%s sender postal code", name.constData())
                << int(kind) << 6 << "1234567" << 63.5 << senderPostal << 20.0;
            QTest::addRow("%s recipient telephone", name.constData())
                << int(kind) << 1 << "09012345678" << 20.0 << recipientPhone << -1.0;
        }
    }
    void everyDigitBox() {
        QFETCH(int, kind);
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(double, y);
        QFETCH(QList<double>, xs);
        QFETCH(double, points);
        Print print(static_cast<SlipKind>(kind));
        print.record.setField(field, value);
        print.run();
        QList<Placed> digits;
        for (const Placed& p : print.visible())
            if (Near(p.yMm, Y0 + y))
                digits.append(p);
        // One placed text per digit: a box left empty or printed twice changes the count before
        // any position is compared.
        QCOMPARE(digits.size(), xs.size());
        for (int k = 0; k < xs.size(); ++k) {
            // Digit k of the value must be the k-th text placed on the row and land in box k.
            QCOMPARE(digits[k].text, value.mid(k, 1));
            CHECK_AT(digits[k], X0 + xs[k], Y0 + y);
            if (points > 0)
                CHECK_SIZE(digits[k].fontSize, points);
        }
    }

    // A four-digit sender code fills only the first four boxes: the padding spaces are dropped by
    // visible, and the fourth digit sits at 71, the start of the second group.
    void shortPostalCodeLeavesBoxesEmpty() {
        Print print(SlipKind::Standard);
        print.record.setField(6, "1234");
        print.run();
        QList<Placed> digits;
        for (const Placed& p : print.visible())
            if (Near(p.yMm, Y0 + 63.5))
                digits.append(p);
        QCOMPARE(digits.size(), 4);
        CHECK_AT(digits[3], X0 + 71, Y0 + 63.5);
        CHECK_SIZE(digits[3].fontSize, 20);
    }

    // Two or more ASCII hyphens split the sender telephone into three parts at 44, 64 and 83,
    // cutting at the first and last hyphen so inner ones stay in the middle part; no hyphen, one,
    // or full-width ones print the number whole at 45.
    void senderPhone_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QList<double>>("xs");
        QTest::newRow("three parts")
            << "03-1234-5678" << QStringList{"03", "1234", "5678"} << QList<double>{44, 64, 83};
        QTest::newRow("no hyphen")
            << "0312345678" << QStringList{"0312345678"} << QList<double>{45};
        QTest::newRow("one hyphen")
            << "03-12345678" << QStringList{"03-12345678"} << QList<double>{45};
        QTest::newRow("inner hyphens kept")
            << "03-12-34-56" << QStringList{"03", "12-34", "56"} << QList<double>{44, 64, 83};
        QTest::newRow("full-width hyphens")
            << "03－1234－5678" << QStringList{"03－1234－5678"} << QList<double>{45};
    }
    void senderPhone() {
        QFETCH(QString, phone);
        QFETCH(QStringList, parts);
        QFETCH(QList<double>, xs);
        Print print(SlipKind::Standard);
        print.record.setField(7, phone);
        print.run();
        // find fails unless each part prints exactly once, so a number printed both whole and
        // split would show.
        for (int i = 0; i < parts.size(); ++i)
            CHECK_AT(print.find(parts[i]), X0 + xs[i], Y0 + 72);
    }

    // Grows the middle address line until it is at least 66 mm wide at 11 pt, then expects it
    // fitted into 55 mm: the size is 11 × 55 / width, at most 11 × 55 / 66, about 9.17, and the
    // other two lines share it.
    void longAddressIsFittedAsAWhole() {
        Print print(SlipKind::Standard);
        QString line = "東京都千代田区";
        // Each 丸 adds width, so the loop ends once the line passes 66 mm.
        while (print.labelBuff.measure(11, line).widthMm < 66)
            line += "丸";
        const double wide = print.labelBuff.measure(11, line).widthMm;
        print.record.setField(2, "短い");
        print.record.setField(3, line);
        print.record.setField(4, "四");
        print.run();
        const Placed first = print.find("短い");
        const Placed second = print.find(line);
        const Placed third = print.find("四");
        // The three recipient address lines keep their places 8.5 mm apart whatever size they are
        // shrunk to.
        CHECK_AT(first, X0 + 41, Y0 + 32);
        CHECK_AT(second, X0 + 41, Y0 + 40.5);
        CHECK_AT(third, X0 + 41, Y0 + 49);
        // Within 0.1 point, since printed sizes come in whole device pixels.
        QVERIFY(std::abs(second.fontSize - 11 * 55 / wide) < 0.1);
        QCOMPARE(first.fontSize, second.fontSize);
        QCOMPARE(third.fontSize, second.fontSize);
    }

    // A single sender address line, field 9, prints alone at 90.75 in 11 pt; with fields 8 to 10
    // all set the lines move to 83, 88.5 and 92.7 and the third drops to 9 pt.
    void senderAddressLines() {
        Print one(SlipKind::Standard);
        one.record.setField(9, "大阪市");
        one.run();
        CHECK_AT(one.find("大阪市"), X0 + 41, Y0 + 90.75);
        CHECK_SIZE(one.find("大阪市").fontSize, 11);

        Print two(SlipKind::Standard);
        two.record.setField(8, "大阪府");
        two.record.setField(9, "北区");
        two.record.setField(10, "梅田");
        two.run();
        CHECK_AT(two.find("大阪府"), X0 + 41, Y0 + 83);
        CHECK_AT(two.find("北区"), X0 + 41, Y0 + 88.5);
        CHECK_AT(two.find("梅田"), X0 + 41, Y0 + 92.7);
        CHECK_SIZE(two.find("梅田").fontSize, 9);
    }

    // Without the marker names start at 41; once NAME_CENTER.TXT exists in the program folder each
    // name is centred over 50 mm from 41, so a 10 mm name would move to 41 + 20 = 61.
    void namesCentredByTheMarkerFile() {
        Print print(SlipKind::Standard);
        print.record.setField(5, "山田");
        print.record.setField(11, "佐藤");
        print.run();
        CHECK_AT(print.find("山田"), X0 + 41, Y0 + 56.5);
        CHECK_SIZE(print.find("山田").fontSize, 14);

        // An empty file: only its presence is relied on.
        QFile marker(print.programFolder.path() + "/NAME_CENTER.TXT");
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        // The same Print runs again; run clears the earlier texts first.
        print.run();
        // Widths are measured at the sizes the names are expected in: 14 pt for the recipient and
        // 11 pt for the sender.
        const double recipientWidth = print.labelBuff.measure(14, "山田").widthMm;
        const double senderWidth = print.labelBuff.measure(11, "佐藤").widthMm;
        CHECK_AT(print.find("山田"), X0 + 41 - (recipientWidth - 50) / 2, Y0 + 56.5);
        // The sender name sits at 99.5 and centres the same way over the same 50 mm.
        CHECK_AT(print.find("佐藤"), X0 + 41 - (senderWidth - 50) / 2, Y0 + 99.5);
    }

    // Each field gets a text naming its own index, so find tells them apart; the table pairs field
    // numbers with their x and y in millimetres from the origin.
    void datesAndSharedFields() {
        Print print(SlipKind::Standard);
        const QList<QPair<int, QPair<double, double>>> spots{
            {12, {108, 94}},    {13, {117, 94}}, {14, {126, 94}},   {15, {112, 100.5}},
            {16, {124, 100.5}}, {17, {117, 20}}, {18, {130.5, 20}}, {19, {103, 37}},
            {20, {103, 42}},    {22, {145, 53}}, {23, {167, 51}},   {24, {173, 53}},
            {29, {105, 79}},    {30, {122, 79}}, {31, {105, 87}},   {32, {163, 79}},
            {33, {163, 84}}};
        for (const auto& spot : spots)
            print.record.setField(spot.first, QStringLiteral("F%1").arg(spot.first));
        // Field 21 is set but must appear in no placed text, blank ones included.
        print.record.setField(21, "never printed");
        print.run();
        for (const auto& spot : spots)
            CHECK_AT(print.find(QStringLiteral("F%1").arg(spot.first)), X0 + spot.second.first,
                     Y0 + spot.second.second);
        CHECK_SIZE(print.find("F17").fontSize, 22);
        CHECK_SIZE(print.find("F12").fontSize, 11);
        for (const Placed& p : print.surface.texts)
            QVERIFY(!p.text.contains("never"));
    }

    // On the cool slip fields 32 and 33 print at 70 and 75 instead of 79 and 84, field 34 is added
    // at 87, and field 22 is not printed at all.
    void coolShopAndPersonInCharge() {
        Print print(SlipKind::Cool);
        print.record.setField(32, "S1");
        print.record.setField(33, "S2");
        print.record.setField(34, "P");
        print.record.setField(22, "clubs");
        print.run();
        CHECK_AT(print.find("S1"), X0 + 163, Y0 + 70);
        CHECK_AT(print.find("S2"), X0 + 163, Y0 + 75);
        CHECK_AT(print.find("P"), X0 + 163, Y0 + 87);
        for (const Placed& p : print.surface.texts)
            QVERIFY(p.text != "clubs");
    }

    // With font 1 chosen, amounts print right-aligned to seven characters in the fixed-pitch font,
    // one row every 5.3125 mm from 63; a value too long for 16 mm shrinks below 11 pt.
    void amountsInTheFixedPitchFont() {
        Print print(SlipKind::Standard);
        print.settings.chooseFont(1);
        print.record.setField(25, "800");
        print.record.setField(26, "1,234");
        print.record.setField(27, "12,345,678");
        print.record.setField(28, "99,999,999"); // typed over the computed total
        print.record.setField(29, "K");
        print.record.setField(5, "名");
        print.run();
        const Placed freight = print.find("800");
        // Found by its trimmed text, but placed with four leading spaces: "800" padded to seven
        // characters.
        QCOMPARE(freight.text, QStringLiteral("    800"));
        CHECK_AT(freight, X0 + 145, Y0 + 63);
        QCOMPARE(freight.fontName, QStringLiteral("ＭＳ 明朝"));
        CHECK_SIZE(freight.fontSize, 11);
        QCOMPARE(print.find("1,234").text, QStringLiteral("  1,234"));
        CHECK_AT(print.find("1,234"), X0 + 145, Y0 + 68.3125);
        const Placed big = print.find("12,345,678");
        CHECK_AT(big, X0 + 145, Y0 + 73.625);
        // Ten characters do not fit at 11 pt, so the size drops until the measured width is within
        // 16 mm, with 0.01 mm allowed for rounding.
        QVERIFY(big.fontSize < 11);
        QVERIFY(print.labelBuff.measure(big.fontSize, big.text).widthMm <= 16.01);
        // The total prints what field 28 holds, in the fourth amount row.
        const Placed total = print.find("99,999,999");
        CHECK_AT(total, X0 + 145, Y0 + 78.9375);
        QVERIFY(total.fontSize < 11);
        // The office codes print at the size of the total, in the chosen font.
        QCOMPARE(print.find("K").fontSize, total.fontSize);
        // Texts outside the amount rows keep the chosen proportional font, unlike the amounts.
        QCOMPARE(print.find("K").fontName, QStringLiteral("ＭＳ Ｐ明朝"));
        QCOMPARE(print.find("名").fontName, QStringLiteral("ＭＳ Ｐ明朝"));
    }

    // The collect total prints one digit per 5 mm box, right-aligned to end at 188; six digits
    // start at 163, and seven print as a single text at 163, led by a backslash and ended with ※.
    void collectAmount_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<double>>("xs");
        QTest::newRow("five digits") << "12345" << QStringList{"1", "2", "3", "4", "5"}
                                     << QList<double>{168, 173, 178, 183, 188};
        QTest::newRow("six digits") << "123456" << QStringList{"1", "2", "3", "4", "5", "6"}
                                    << QList<double>{163, 168, 173, 178, 183, 188};
        QTest::newRow("seven digits")
            << "1234567" << QStringList{"\\1234567※"} << QList<double>{163};
    }
    void collectAmount() {
        QFETCH(QString, amount);
        QFETCH(QStringList, texts);
        QFETCH(QList<double>, xs);
        Print print(SlipKind::Collect);
        print.record.setField(25, amount); // field 35 follows as the collect total
        // The copy into field 35 happens on setField, before any printing.
        QCOMPARE(print.record.field(35), amount);
        print.run();
        QList<Placed> row;
        for (const Placed& p : print.visible())
            if (Near(p.yMm, Y0 + 84))
                row.append(p);
        // The row at Y0 + 84 must hold exactly these texts, each at 14 pt.
        QCOMPARE(row.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(row[i].text, texts[i]);
            CHECK_AT(row[i], X0 + xs[i], Y0 + 84);
            CHECK_SIZE(row[i].fontSize, 14);
        }
    }

    // Row one's 12 × 1500 gives an amount of 18000, printed both on its row and as the subtotal;
    // adding field 63's 1440 gives the total 19440.
    void giftTableAndTotals() {
        Print print(SlipKind::Gift);
        print.record.setField(38, "お茶");
        print.record.setField(39, "12");
        print.record.setField(40, "1500");
        print.record.setField(59, "1234"); // row 5 quantity, fitted into 7 mm
        print.record.setField(63, "1440");
        print.record.setField(66, "本店");
        print.record.setField(67, "食品");
        print.record.setField(68, "田中");
        print.record.setField(69, "11");
        print.record.setField(70, "30");
        print.record.setField(25, "999"); // not printed on the gift slip
        print.run();
        CHECK_AT(print.find("お茶"), X0 + 103, Y0 + 32.75);
        const Placed quantity = print.find("12");
        // Quantities are padded to three characters and set in the gothic font.
        QCOMPARE(quantity.text, QStringLiteral(" 12"));
        CHECK_AT(quantity, X0 + 143, Y0 + 32.75);
        QCOMPARE(quantity.fontName, QStringLiteral("ＭＳ ゴシック"));
        CHECK_AT(print.find("1500"), X0 + 150.5, Y0 + 32.75);
        int amountLines = 0;
        // Scans all texts, since find would fail on the two identical amount lines.
        for (const Placed& p : print.surface.texts) {
            if (p.text == "  18000") {
                QVERIFY(Near(p.xMm, X0 + 162.5));
                QVERIFY(Near(p.yMm, Y0 + 32.75) || Near(p.yMm, Y0 + 58.25)); // amount, subtotal
                ++amountLines;
            }
        }
        QCOMPARE(amountLines, 2);
        // A four-digit quantity is shrunk until its measured width fits 7 mm.
        CHECK_AT(print.find("1234"), X0 + 143, Y0 + 54);
        QVERIFY(print.labelBuff.measure(print.find("1234").fontSize, "1234").widthMm <= 7.01);
        CHECK_AT(print.find("1440"), X0 + 162.5, Y0 + 62.5);
        CHECK_AT(print.find("19440"), X0 + 162.5, Y0 + 71);
        CHECK_AT(print.find("本店"), X0 + 103, Y0 + 64);
        CHECK_AT(print.find("食品"), X0 + 108, Y0 + 71);
        CHECK_AT(print.find("田中"), X0 + 131.5, Y0 + 71);
        CHECK_AT(print.find("11"), X0 + 195, Y0 + 19);
        CHECK_SIZE(print.find("11").fontSize, 18);
        CHECK_AT(print.find("30"), X0 + 201, Y0 + 27);
        for (const Placed& p : print.surface.texts)
            QVERIFY(!p.text.contains("999"));
    }

    // Fields 43 and 44 hold 2 and 7, giving 14, which prints three times; the heights are expected
    // in placement order: amount, subtotal, total.
    void subtotalOnItsLine() {
        Print print(SlipKind::Gift);
        print.record.setField(43, "2");
        print.record.setField(44, "7");
        print.run();
        // Row 1 amount 14, subtotal 14, total 14: the subtotal line is Y0 + 58.25.
        QList<double> ys;
        for (const Placed& p : print.visible())
            if (p.text.trimmed() == "14")
                ys.append(p.yMm - Y0);
        QCOMPARE(ys.size(), 3);
        QVERIFY(Near(ys[0], 37) && Near(ys[1], 58.25) && Near(ys[2], 71));
    }

    // Each row selects one member of one option array on one kind and gives the mark expected, its
    // place and size; an empty mark means that member prints nothing on that kind.
    void marks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("array");
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("mark"); // empty: nothing printed
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("size");
        const auto row = [](const char* name, SlipKind kind, OptionArray array, int member,
                            const QString& mark, double x, double y, double size) {
            QTest::newRow(name) << int(kind) << int(array) << member << mark << x << y << size;
        };
        row("gift size 100", SlipKind::Gift, OptionArray::Option1, 8, "○", 187.7, 67.5, 12);
        row("standard size 100", SlipKind::Standard, OptionArray::Option1, 2, "○", 124.5, 62, 22);
        // Member 2 of Option1 has a mark on the standard slip but none on the gift slip, so places
        // depend on the kind as well as the member.
        row("standard size on gift slip", SlipKind::Gift, OptionArray::Option1, 2, "", 0, 0, 0);
        row("cool size 160 has no place", SlipKind::Cool, OptionArray::Option1, 5, "", 0, 0, 0);
        row("time slot standard", SlipKind::Standard, OptionArray::Option2, 1, "∨", 179.5, 16.5,
            22);
        row("time slot gift", SlipKind::Gift, OptionArray::Option2, 5, "∨", 179.5, 50, 22);
        row("golf", SlipKind::Standard, OptionArray::Option4, 0, "○", 102.5, 51, 22);
        row("airport on collect", SlipKind::Collect, OptionArray::Option4, 2, "", 0, 0, 0);
        row("frozen standard", SlipKind::Standard, OptionArray::Option6, 1, "∨", 166, 66, 22);
        row("frozen collect", SlipKind::Collect, OptionArray::Option6, 1, "○", 173, 58.5, 22);
        row("frozen cool", SlipKind::Cool, OptionArray::Option6, 1, "", 0, 0, 0);
        row("chilled gift", SlipKind::Gift, OptionArray::Option6, 4, "○", 186.5, 60, 14);
        row("hidden cool member", SlipKind::Standard, OptionArray::Option6, 0, "", 0, 0, 0);
        row("payment", SlipKind::Collect, OptionArray::Option8, 2, "○", 158.5, 53, 16);
        row("payment standard", SlipKind::Standard, OptionArray::Option8, 0, "", 0, 0, 0);
        row("pickup collect", SlipKind::Collect, OptionArray::Option3, 1, "○", 115, 57.5, 16);
        row("pickup cool", SlipKind::Cool, OptionArray::Option3, 0, "○", 102.5, 57.5, 16);
        row("pickup gift", SlipKind::Gift, OptionArray::Option3, 0, "", 0, 0, 0);
        row("settlement standard", SlipKind::Standard, OptionArray::Option5, 5, "○", 155, 57.5, 16);
        row("settlement collect", SlipKind::Collect, OptionArray::Option5, 2, "○", 138.9, 57.5, 16);
        row("settlement collect 3 left out", SlipKind::Collect, OptionArray::Option5, 3, "", 0, 0,
            0);
        row("settlement gift", SlipKind::Gift, OptionArray::Option5, 0, "", 0, 0, 0);
        row("fragile", SlipKind::Standard, OptionArray::Option7, 0, "○", 111.5, 28, 16);
        row("perishable gift", SlipKind::Gift, OptionArray::Option7, 3, "○", 144.5, 77, 14);
        row("wrapping", SlipKind::Gift, OptionArray::Option9, 1, "○", 153.5, 77, 12);
        row("wrapping standard", SlipKind::Standard, OptionArray::Option9, 1, "", 0, 0, 0);

        // Every mark of the blocks whose places run in a row: one wrong place cannot hide
        // behind a sample.
        const auto block = [](const char* name, SlipKind kind, OptionArray array,
                              const QList<double>& xs, double y, double size) {
            // Adds one row per member of a block, member k at xs[k], all at the same height and
            // size.
            for (int member = 0; member < xs.size(); ++member)
                QTest::addRow("%s %d", name, member)
                    << int(kind) << int(array) << member << QStringLiteral("○") << xs[member] << y << size;
        };
        // Standard and cool share the settlement, pickup and handling places.
        for (const SlipKind kind : {SlipKind::Standard, SlipKind::Cool}) {
            const bool standard = kind == SlipKind::Standard;
            block(standard ? "settlement, standard" : "settlement, cool", kind, OptionArray::Option5,
                  {118, 123.5, 130, 138, 146.5, 155}, 57.5, 16);
            block(standard ? "pickup, standard" : "pickup, cool", kind, OptionArray::Option3,
                  {102.5, 111}, 57.5, 16);
            block(standard ? "handling, standard" : "handling, cool", kind, OptionArray::Option7,
                  {111.5, 123}, 28, 16);
        }
        // The collect slip has three settlement places; member 3 has none, as its row above shows.
        block("settlement, collect", SlipKind::Collect, OptionArray::Option5, {124.5, 130.8, 138.9},
              57.5, 16);
        block("pickup, collect", SlipKind::Collect, OptionArray::Option3, {103.5, 115}, 57.5, 16);
        block("handling, collect", SlipKind::Collect, OptionArray::Option7, {111.5, 123}, 28, 16);
        block("payment, collect", SlipKind::Collect, OptionArray::Option8, {117, 131.5, 158.5}, 53, 16);
        block("wrapping, gift", SlipKind::Gift, OptionArray::Option9, {150, 153.5, 157}, 77, 12);
        // Only members 2 and 3 of Option7 print on the gift slip, at 135 and 144.5 in 14 pt.
        for (int member = 2; member <= 3; ++member)
            QTest::addRow("handling, gift %d", member)
                << int(SlipKind::Gift) << int(OptionArray::Option7) << member << QStringLiteral("○")
                << (member == 2 ? 135.0 : 144.5) << 77.0 << 14.0;
    }
    void marks() {
        QFETCH(int, kind);
        QFETCH(int, array);
        QFETCH(int, member);
        QFETCH(QString, mark);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, size);
        Print print(static_cast<SlipKind>(kind));
        // The array and member come as ints through the data table and are cast back before
        // select.
        print.record.select(static_cast<OptionArray>(array), member);
        print.run();
        const QList<Placed> marks = print.marks();
        // An empty expectation means no mark glyph of either kind on the slip.
        if (mark.isEmpty()) {
            QVERIFY(marks.isEmpty());
            return;
        }
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks[0].text, mark);
        CHECK_AT(marks[0], X0 + x, Y0 + y);
        // Mark sizes are compared with QCOMPARE, not with the CHECK_SIZE tolerance used for texts.
        QCOMPARE(marks[0].fontSize, size);
    }

    // setCheckF puts one mark at 162.5, 58.5 in 22 pt on the standard and cool slips, and nothing
    // on gift or collect.
    void receiptService() {
        for (const SlipKind kind :
             {SlipKind::Standard, SlipKind::Gift, SlipKind::Collect, SlipKind::Cool}) {
            Print print(kind);
            print.record.setCheckF(true);
            print.run();
            const QList<Placed> marks = print.marks();
            if (kind == SlipKind::Standard || kind == SlipKind::Cool) {
                QCOMPARE(marks.size(), 1);
                CHECK_AT(marks[0], X0 + 162.5, Y0 + 58.5);
                CHECK_SIZE(marks[0].fontSize, 22);
            } else {
                QVERIFY(marks.isEmpty());
            }
        }
    }

    // With no option chosen and only a name printed, no kind draws a mark.
    void noChoiceNoMarks() {
        for (const SlipKind kind :
             {SlipKind::Standard, SlipKind::Gift, SlipKind::Collect, SlipKind::Cool}) {
            Print print(kind);
            print.record.setField(5, "名前");
            print.run();
            QVERIFY(print.marks().isEmpty());
        }
    }

    // Fractional copies round half to even: 1.5 and 2.5 both make 2 pages, 3.5 makes 4.
    void copies_data() {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<int>("pages");
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("1.5") << "1.5" << 2;
        QTest::newRow("2.5") << "2.5" << 2;
        QTest::newRow("3.5") << "3.5" << 4;
        QTest::newRow("3") << "3" << 3;
    }
    void copies() {
        QFETCH(QString, copies);
        QFETCH(int, pages);
        Print print(SlipKind::Standard);
        print.record.setField(5, "名前");
        print.settings.setCopies(copies);
        print.run();
        // Pages are separated by breaks, one fewer than the pages, and the last page's text
        // carries index pages - 1, counting from 0.
        QCOMPARE(print.surface.pageBreaks, pages - 1);
        // Only the name is set, so each page shows exactly one visible text.
        QCOMPARE(print.visible().size(), pages);
        QCOMPARE(print.visible().last().page, pages - 1);
        QCOMPARE(print.surface.documentsEnded, 0); // the caller ends the document
    }
};

// QTEST_MAIN provides main; the moc include is needed because the test class declares Q_OBJECT
// inside this .cpp file.
QTEST_MAIN(PrintLayoutTest)
#include "tst_print_layout.moc"
