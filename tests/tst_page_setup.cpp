// Page setup before a print run, and the search for the slip's paper in the driver's list.

#include "print/LabelBuff.h"
#include "print/PageSetup.h"
#include "print/PrintFonts.h"
#include "core/PrintSettings.h"
#include "RecordingSurface.h"

#include "ScriptedDialogs.h"

#include <QTest>

using namespace sorano;

// Drives SetUpPrinter and AcquirePaperSize against a RecordingSurface, which records the paper,
// size and font it is given, and a ScriptedDialogs, which collects each message in shown instead
// of displaying it.
class PageSetupTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs the copies text as typed with the text expected after setup. A full-width
    // digit becomes its ASCII digit; empty, zero and non-numeric text all become "1"; a fraction
    // such as "1.5" passes unchanged.
    void copiesBoxMadeValid_data() {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("valid");
        QTest::newRow("full-width") << "２"
                                    << "2";
        QTest::newRow("empty") << ""
                               << "1";
        QTest::newRow("zero") << "0"
                              << "1";
        QTest::newRow("letters") << "abc"
                                 << "1";
        QTest::newRow("fraction kept") << "1.5"
                                       << "1.5";
    }
    // SetUpPrinter writes the cleaned value back into the settings, so the check reads
    // settings.copies() rather than the surface.
    void copiesBoxMadeValid() {
        QFETCH(QString, copies);
        QFETCH(QString, valid);
        PrintSettings settings;
        RecordingSurface surface;
        settings.setCopies(copies);
        SetUpPrinter(settings, surface);
        QCOMPARE(settings.copies(), valid);
    }

    // Default PrintSettings give paper number 256 at 220 × 127 mm and the P Gothic font; the later
    // steps reuse the same settings and surface, so each step starts from the previous one's
    // state.
    void paperFromTheBoxes() {
        PrintSettings settings;
        RecordingSurface surface;
        SetUpPrinter(settings, surface); // 256, 220, 127 initially
        QCOMPARE(surface.paperNumber(), 256);
        // Worked: 220 × 56.6928714 = 12472.43, giving 12472; 127 × 56.6928714 = 7199.99, giving
        // 7200.
        QCOMPARE(surface.paperSizeTwips(), QSize(12472, 7200)); // 220 and 127 × 56.6928714, rounded
        QCOMPARE(surface.fontName(), QStringLiteral("ＭＳ Ｐゴシック"));

        settings.setPaper(PrintSettings::PaperNumber, "0");
        // The surface is set to 1 first, so a paper number left untouched by SetUpPrinter shows up
        // as 1.
        surface.setPaperNumber(1);
        SetUpPrinter(settings, surface);
        QCOMPARE(surface.paperNumber(), 1); // 0 leaves the paper alone

        settings.setPaper(PrintSettings::PaperNumber, "8.5"); // rounded half to even
        // Font choice 1 selects the P Mincho face in place of the default P Gothic.
        settings.chooseFont(1);
        SetUpPrinter(settings, surface);
        QCOMPARE(surface.paperNumber(), 8);
        QCOMPARE(surface.fontName(), QStringLiteral("ＭＳ Ｐ明朝"));

        // A size from a file beyond any printer is held to 1 m a side.
        settings.setPaper(PrintSettings::PaperNumber, "256");
        // Both sides are clamped: 1000 mm × 56.6928714 = 56692.87, giving 56693 twips for the
        // width from 1E+9 and for the height from 1500.
        settings.setPaper(PrintSettings::PaperWidth, "1E+9");
        settings.setPaper(PrintSettings::PaperHeight, "1500");
        SetUpPrinter(settings, surface);
        QCOMPARE(surface.paperSizeTwips(), QSize(56693, 56693));
    }

    // Each row: the driver's papers (width, height in tenths of a millimetre, numbered from
    // 101), and the number of the paper chosen (0: none matches).
    void paperSearch_data() {
        QTest::addColumn<QList<QSize>>("papers");
        QTest::addColumn<int>("chosen");
        // Papers 102 (254.0 × 114.3 mm) and 103 (203.2 × 114.3 mm) both match and 101 does not;
        // the later one, 103, is chosen.
        QTest::newRow("last match wins")
            << QList<QSize>{{2100, 2970}, {2540, 1143}, {2032, 1143}} << 103;
        QTest::newRow("width must exceed 195.0") << QList<QSize>{{1950, 1143}} << 0;
        // Heights from 114.1 through 114.5 mm are accepted; 114.0 and 114.6 fall just outside that
        // range.
        QTest::newRow("height 114.1") << QList<QSize>{{2200, 1141}} << 101;
        QTest::newRow("height 114.5") << QList<QSize>{{2200, 1145}} << 101;
        QTest::newRow("height 114.0") << QList<QSize>{{2200, 1140}} << 0;
        QTest::newRow("height 114.6") << QList<QSize>{{2200, 1146}} << 0;
        QTest::newRow("empty list") << QList<QSize>{} << 0;
    }
    // Papers are numbered from 101 in list order. The progress callback must fire once per paper,
    // so an empty list gives no calls.
    void paperSearch() {
        QFETCH(QList<QSize>, papers);
        QFETCH(int, chosen);
        PrintSettings settings;
        RecordingSurface surface;
        ScriptedDialogs dialogs;
        int number = 101;
        for (const QSize& size : papers)
            surface.papers.append({number++, size.width(), size.height()});
        QList<double> progress;
        AcquirePaperSize(settings, surface, dialogs, true,
                         [&](double share) { progress << share; });
        QCOMPARE(progress.size(), papers.size());
        // With no match, the settings keep number 256 and exactly one warning is shown.
        if (chosen == 0) {
            QCOMPARE(settings.paper(PrintSettings::PaperNumber), QStringLiteral("256"));
            QCOMPARE(dialogs.shown.size(), 1);
            return;
        }
        QVERIFY(dialogs.shown.isEmpty());
        QCOMPARE(surface.paperNumber(), chosen);
        QCOMPARE(settings.paper(PrintSettings::PaperNumber), QString::number(chosen));
        // Numbers start at 101, so chosen - 101 indexes the row; e.g. 103 gives papers[2].
        const QSize size = papers[chosen - 101];
        // Sizes are stored in millimetres with one decimal; e.g. 2540 tenths gives "254.0".
        QCOMPARE(settings.paper(PrintSettings::PaperWidth),
                 QString::number(size.width() / 10.0, 'f', 1));
        QCOMPARE(settings.paper(PrintSettings::PaperHeight),
                 QString::number(size.height() / 10.0, 'f', 1));
    }

    // The driver's own paper 256 already has the slip's size, so it is applied as is and the sizes
    // are written with one decimal (1143 tenths gives "114.3").
    void paperOfItsOwnSizeIsAppliedExactly() {
        PrintSettings settings;
        RecordingSurface surface;
        ScriptedDialogs dialogs;
        surface.papers = {{256, 2200, 1143}};
        AcquirePaperSize(settings, surface, dialogs, false);
        QCOMPARE(surface.paperNumber(), 256);
        QCOMPARE(settings.paper(PrintSettings::PaperWidth), QStringLiteral("220.0"));
        QCOMPARE(settings.paper(PrintSettings::PaperHeight), QStringLiteral("114.3"));
    }

    void noMatch() {
        const QString unsupported =
            "お使いのプリンタは、このソフトで印刷する用紙サイズをサポートしていません。\r\n";
        {
            // No papers at all: one warning, saying the user-defined size 256 will be used.
            PrintSettings settings;
            RecordingSurface surface;
            ScriptedDialogs dialogs;
            AcquirePaperSize(settings, surface, dialogs, true);
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown[0].text,
                     unsupported + "ユーザー定義サイズ（用紙サイズ番号256）に設定します");
            QCOMPARE(dialogs.shown[0].icon, MessageIcon::Warning);
            QCOMPARE(dialogs.shown[0].title, QStringLiteral("Sorano[Pipitworksアプリ]"));
        }
        {
            PrintSettings settings;
            RecordingSurface surface;
            ScriptedDialogs dialogs;
            // The surface refuses 256 while it is on paper 9, so the settings fall back to 9 at
            // 210 × 297 and the warning names A4.
            surface.refusedNumbers = {256};
            surface.setPaperNumber(9);
            AcquirePaperSize(settings, surface, dialogs, true);
            QCOMPARE(dialogs.shown.size(), 1);
            QCOMPARE(dialogs.shown[0].text,
                     unsupported +
                         "A4サイズに設定します。連続した印刷は正しく動作しない可能性があります。");
            QCOMPARE(settings.paper(PrintSettings::PaperNumber), QStringLiteral("9"));
            QCOMPARE(settings.paper(PrintSettings::PaperWidth), QStringLiteral("210"));
            QCOMPARE(settings.paper(PrintSettings::PaperHeight), QStringLiteral("297"));
        }
        {
            // A width of "1", the fourth argument false and no papers: no dialog is shown, and the
            // width is reset to "220" without a decimal.
            PrintSettings settings;
            RecordingSurface surface;
            ScriptedDialogs dialogs;
            settings.setPaper(PrintSettings::PaperWidth, "1");
            AcquirePaperSize(settings, surface, dialogs, false);
            QVERIFY(dialogs.shown.isEmpty());
            QCOMPARE(settings.paper(PrintSettings::PaperWidth), QStringLiteral("220"));
        }
    }

    // ApplyFontChoice sets the font on the LabelBuff that measures text; FixedPitchFontName maps
    // the P face to its fixed-pitch face and returns any other name unchanged.
    void fontChoiceReachesTheMeasurer() {
        LabelBuff labelBuff;
        ApplyFontChoice(1, labelBuff);
        QCOMPARE(labelBuff.fontName(), QStringLiteral("ＭＳ Ｐ明朝"));
        QCOMPARE(FixedPitchFontName("ＭＳ Ｐ明朝"), QStringLiteral("ＭＳ 明朝"));
        QCOMPARE(FixedPitchFontName("Other"), QStringLiteral("Other"));
    }
};

// Runs under a QCoreApplication, so nothing these tests call can need a widget.
QTEST_GUILESS_MAIN(PageSetupTest)
#include "tst_page_setup.moc"
