// Order files as shops export them, from the file to the printed slip: memora imports each
// one, writes the group for Sorano, and sorano-batch prints it; the page text must show the
// ship-to party as the order gives it, in Japanese address order, and nothing of the orderer.

#include "ProgramRun.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The pages' text, each page its non-empty lines trimmed, blanks of either width made one,
// joined by "|".
QStringList PageTexts(const QString& pdf) {
    // pdftotext writes the text to stdout when given "-", with pages separated by form feeds; if
    // it can't run, the output is empty and the comparison with the expected pages fails.
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    QStringList pages;
    for (const QString& page : QString::fromUtf8(text.readAllStandardOutput()).split(u'\f')) {
        QStringList lines;
        for (QString line : page.split(u'\n')) {
            // simplified() trims and folds ASCII whitespace, and the pattern also folds the
            // ideographic space, so any run of blanks of either width compares as one blank.
            line = line.simplified().replace(QRegularExpression(QStringLiteral("[\\s　]+")), QStringLiteral(" "));
            if (!line.isEmpty())
                lines << line;
        }
        // Pages with no text, such as the piece after the last form feed, are dropped, so the list
        // holds one entry per printed slip.
        if (!lines.isEmpty())
            pages << lines.join(u'|');
    }
    return pages;
}

} // namespace

class OrderFilesTest : public QObject {
    Q_OBJECT

private slots:
    void printedRecipient_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("report");   // the first line on stdout
        QTest::addColumn<QStringList>("notes"); // lines on stderr, after "FILE:"
        QTest::addColumn<QStringList>("pages");

        QTest::newRow("marketplace: ship-to beside the orderer")
            << "marketplace.csv" << "1 imported, 0 rejected" << QStringList{}
            << QStringList{"100 0005|0312345678|東京都千代田区丸の内1-1|贈答 太郎"};
        QTest::newRow("English shop export")
            << "shop-english.csv" << "2 imported, 0 rejected" << QStringList{}
            << QStringList{"100 0005|0312345678|東京都千代田区丸の内1-1|丸の内ビル5階|山田 一郎",
                           "460 0008|0529990009|愛知県名古屋市中区栄3-4-5|株式会社サンプル|田中 花子"};
        QTest::newRow("split name, postal code, telephone and address; a Mac's minus")
            << "split-columns.csv" << "1 imported, 0 rejected" << QStringList{}
            << QStringList{"060 0001|0112223333|北海道札幌市中央区北一条西2－1|佐藤 次郎"};
        QTest::newRow("tab-delimited marketplace report in Shift_JIS")
            << "marketplace-report.txt" << "1 imported, 0 rejected" << QStringList{}
            << QStringList{"231 0001|0451112222|神奈川県横浜市中区中央1-2-3|グランドハイツ101|受取 花子"};
        // Each broken row is reported on stderr by its row number while the valid rows still
        // import and print, so three good rows give three pages.
        QTest::newRow("broken rows refused alone")
            << "broken-rows.csv" << "3 imported, 3 rejected"
            << QStringList{"3: 引用符（\"）の中の改行で列の数が見出しと合いません",
                           "5: 列が見出しより多くあります（5 列、見出しは 4 列）",
                           "8: 「氏名」が長すぎます（200 文字まで）"}
            << QStringList{"100 0001|0300000001|東京都千代田区千代田1-1|一号 太郎",
                           "100 0003|0300000003|東京都千代田区千代田3-3|三号 三郎",
                           "100 0005|0300000005|東京都千代田区千代田5-5|五号 五郎"};
        // A character the slip can't print only warns; the order is imported and the character
        // prints as 〓, and an order whose last line is a company prints without a personal name.
        QTest::newRow("offices, honorifics, a character the slip lacks")
            << "office.csv" << "2 imported, 0 rejected"
            << QStringList{"2: warning: 「𠮷」（U+20BB7）は送り状に印刷できません（〓 になります）"}
            << QStringList{"150 0002|0355550000|東京都渋谷区渋谷2-1-1|株式会社サンプル 営業部|〓田 一郎",
                           "810 0001|0920000000|福岡県福岡市中央区天神1-1-1|有限会社テスト"};
    }
    void printedRecipient() {
        QFETCH(QString, fixture);
        QFETCH(QString, report);
        QFETCH(QStringList, notes);
        QFETCH(QStringList, pages);
        // Each row gets a fresh temporary home, so the groups and PDF of one row can't reach the
        // next; the directory is removed when the row ends.
        QTemporaryDir home;
        const QString file = QStringLiteral(SORANO_FIXTURES "/orders/") + fixture;
        // The three runs must go in order: import into the group, export that group, then print
        // the group name that the export writes to stdout; each exit code is checked before the
        // next step.
        ProgramRun run = RunProgram(MEMORA, {"import-csv", file, "--group", "注文"}, home.path());
        QCOMPARE(run.exitCode, 0);
        // Only the first stdout line is compared, so any further lines the import writes don't
        // affect the result.
        QCOMPARE(run.out.section(u'\n', 0, 0), report);
        QStringList expectedErr;
        // Each expected stderr line is the fixture path, a colon and the note, in the order the
        // rows appear in the file.
        for (const QString& note : notes)
            expectedErr << file + u':' + note;
        QCOMPARE(run.err.split(u'\n', Qt::SkipEmptyParts), expectedErr);
        run = RunProgram(MEMORA, {"export-group", "注文"}, home.path());
        QCOMPARE(run.exitCode, 0);
        const QString pdf = home.filePath("slips.pdf");
        // The export's stdout is trimmed so its trailing newline doesn't become part of the group
        // name.
        run = RunProgram(SORANO_BATCH, {"-o", pdf, "--group", run.out.trimmed()}, home.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(PageTexts(pdf), pages);
    }
};

QTEST_MAIN(OrderFilesTest)
#include "tst_order_files.moc"
