// Reading numbers from text, writing computed amounts, rounding, and the half-width forms.

#include "core/CharacterWidth.h"
#include "core/NumberText.h"
#include "core/NumericValue.h"
#include "core/Rounding.h"

#include <QTest>

#include <cstdint>

using namespace sorano;

class NumbersTest : public QObject {
    Q_OBJECT

private slots:
    // The rows fix the reading rules: blanks, tabs and line feeds are skipped anywhere, even
    // between sign and digits, a carriage return ends the read, and reading stops at the first
    // character that can't continue a number while keeping what came before, so "1,500" reads 1
    // and "12abc" reads 12.
    void numericValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("plain") << "800" << 800.0;
        QTest::newRow("blanks anywhere") << " 1 2" << 12.0;
        QTest::newRow("tab and line feed") << "1\t2\n3" << 123.0;
        QTest::newRow("sign") << "-2.5" << -2.5;
        QTest::newRow("plus sign") << "+7" << 7.0;
        QTest::newRow("sign apart from digits") << "- 5" << -5.0;
        QTest::newRow("no digit before point") << ".5" << 0.5;
        QTest::newRow("point at end") << "3." << 3.0;
        QTest::newRow("second point ends") << "1.2.3" << 1.2;
        QTest::newRow("thousands separator ends") << "1,500" << 1.0;
        // A backslash comes before any digit, so nothing is read and the value is 0; text with no
        // digit at all, or a lone sign, also gives 0.
        QTest::newRow("yen sign is no number") << "\\500" << 0.0;
        QTest::newRow("letters after") << "12abc" << 12.0;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
        // Only one sign is taken, so "--5" gives 0 while "- 5" gives -5 because the blank between
        // sign and digit is skipped.
        QTest::newRow("double sign") << "--5" << 0.0;
        QTest::newRow("exponent E") << "1E3" << 1000.0;
        // Both E and d, in either case, start an exponent: "2d2" is 2 × 10^2 = 200; an exponent
        // with no digits after it, even after its sign, is dropped and the digits before it kept.
        QTest::newRow("exponent d") << "2d2" << 200.0;
        QTest::newRow("negative exponent") << "5e-1" << 0.5;
        QTest::newRow("exponent without digits") << "7e" << 7.0;
        QTest::newRow("exponent sign without digits") << "7e-x" << 7.0;
        QTest::newRow("hex") << "&H1F" << 31.0;
        QTest::newRow("hex lower case") << "&hff" << 255.0;
        // Up to four hex digits are read as a 16-bit signed value, so &HFFFF is -1; five to eight
        // digits are read as 32 bits, so &H10000 stays 65536 and &HFFFFFFFF wraps to -1; nine
        // digits give 0.
        QTest::newRow("hex 16-bit wraps") << "&HFFFF" << -1.0;
        QTest::newRow("hex 32-bit") << "&H10000" << 65536.0;
        QTest::newRow("hex 32-bit wraps") << "&HFFFFFFFF" << -1.0;
        QTest::newRow("hex too long") << "&H123456789" << 0.0;
        QTest::newRow("octal") << "&O17" << 15.0;
        // Octal reading stops at the first digit above 7, so "&O178" reads 17 octal = 15.
        QTest::newRow("octal stops at 8") << "&O178" << 15.0;
        // An ampersand not followed by H or O gives 0 rather than the digits after it.
        QTest::newRow("ampersand alone") << "&12" << 0.0;
        // A result too large for a double gives 0, and full-width digits are not read as digits.
        QTest::newRow("too large for a double") << "1e999" << 0.0;
        QTest::newRow("full-width digits") << "１２" << 0.0;
        QTest::newRow("carriage return stops") << "1\r2" << 1.0;
    }
    void numericValue() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(NumericValue(text), value);
    }

    // Output keeps at most 15 significant digits: whole numbers up to 15 digits print plainly,
    // 1e15 switches to "1E+15", small values print plainly down to 0.0001 while 1.5e-7 becomes
    // "1.5E-07"; 0.1 + 0.2 prints "0.3" because rounding to 15 digits removes the binary error,
    // and both negative zero and infinity print "0".
    void numberText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("whole") << 5225.0 << "5225";
        QTest::newRow("half") << 4.5 << "4.5";
        QTest::newRow("below one") << 0.5 << "0.5";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("no binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("15 digits") << 999999999999999.0 << "999999999999999";
        QTest::newRow("16 digits") << 1e15 << "1E+15";
        // 1234567890123456789 rounded to 15 significant digits is 1.23456789012346 with exponent
        // 18.
        QTest::newRow("rounded to 15 digits") << 1234567890123456789.0 << "1.23456789012346E+18";
        QTest::newRow("small") << 0.0001 << "0.0001";
        QTest::newRow("tiny") << 0.00000015 << "1.5E-07";
        QTest::newRow("overflow") << 1e308 * 10 << "0";
    }
    void numberText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText(value), text);
    }

    // Each value must come back exactly through NumberText then NumericValue, exponent forms
    // included; the first mismatch ends the loop and fails the test.
    void numberTextReadsBack() {
        for (const double value : {4.5, -2.5, 0.5, 1e15, 1.5e-7, 123456.789})
            QCOMPARE(NumericValue(NumberText(value)), value);
    }

    // Ties go to the even neighbour: 2.5 → 2, 3.5 → 4, 0.5 → 0, with negative ties mirrored;
    // values off the half round to the nearest whole number.
    void roundHalfEven_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("-3.5") << -3.5 << -4.0;
        QTest::newRow("2.4") << 2.4 << 2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("0.5") << 0.5 << 0.0;
        QTest::newRow("whole") << 7.0 << 7.0;
    }
    void roundHalfEven() {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    // Results outside the target type clamp to its limits and NaN gives 0; 220 × 56.6928714 =
    // 12472.43…, which rounds to 12472.
    void roundHalfEvenToIntegerClamps() {
        QCOMPARE(RoundHalfEvenTo<std::int16_t>(1e9), std::int16_t(32767));
        QCOMPARE(RoundHalfEvenTo<std::int16_t>(-1e9), std::int16_t(-32768));
        QCOMPARE(RoundHalfEvenTo<std::int32_t>(220 * 56.6928714), 12472);
        QCOMPARE(RoundHalfEvenTo<std::int32_t>(std::nan("")), 0);
    }

    // Full-width letters, digits, signs and the ideographic space each map to one ASCII character,
    // and full-width katakana map to half-width forms; a voiced or semi-voiced kana splits into
    // its base kana plus a separate mark, so one character can become two, while hiragana, kanji
    // and text already half width pass through unchanged.
    void toHalfWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("half");
        QTest::newRow("digits") << "２"
                                << "2";
        QTest::newRow("latin and signs") << "ＡＢｃ－＋（）"
                                         << "ABc-+()";
        QTest::newRow("ideographic space") << "Ａ　Ｂ"
                                           << "A B";
        QTest::newRow("katakana") << "アイウエオ"
                                  << "ｱｲｳｴｵ";
        QTest::newRow("small and long vowel") << "ァッャー"
                                              << "ｧｯｬｰ";
        QTest::newRow("voiced") << "ガギグ"
                                << "ｶﾞｷﾞｸﾞ";
        QTest::newRow("semi-voiced") << "パポ"
                                     << "ﾊﾟﾎﾟ";
        QTest::newRow("vu") << "ヴ"
                            << "ｳﾞ";
        QTest::newRow("punctuation") << "。「」、・"
                                     << "｡｢｣､･";
        // The full-width yen sign becomes a backslash, not a half-width yen sign.
        QTest::newRow("yen") << "￥１００"
                             << "\\100";
        QTest::newRow("hiragana and kanji kept") << "ひら漢字"
                                                 << "ひら漢字";
        QTest::newRow("already half") << "ｶﾞ12"
                                      << "ｶﾞ12";
        QTest::newRow("mixed") << "トウキョウ都　１－２"
                               << "ﾄｳｷｮｳ都 1-2";
    }
    void toHalfWidth() {
        QFETCH(QString, text);
        QFETCH(QString, half);
        QCOMPARE(ToHalfWidth(text), half);
    }

    // The reverse mapping turns a blank into the ideographic space and a backslash into the
    // full-width yen sign, and joins a half-width kana with a following voiced or semi-voiced mark
    // into one character, so the seven characters of the voiced row become four.
    void toFullWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("full");
        QTest::newRow("ascii") << "A/b 1"
                               << "Ａ／ｂ　１";
        QTest::newRow("backslash is the yen sign") << "a\\"
                                                   << "ａ￥";
        QTest::newRow("voiced kana joined") << "ｶﾞｷﾊﾟｳﾞ"
                                            << "ガキパヴ";
        QTest::newRow("kanji kept") << "山田"
                                    << "山田";
    }
    void toFullWidth() {
        QFETCH(QString, text);
        QFETCH(QString, full);
        QCOMPARE(ToFullWidth(text), full);
    }
};

// The moc include is needed because a Q_OBJECT class is declared inside this .cpp file.
QTEST_GUILESS_MAIN(NumbersTest)
#include "tst_numbers.moc"
