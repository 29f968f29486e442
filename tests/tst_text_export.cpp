// The text export: file names, the rows for each kind, the questions, and files that already
// exist or cannot be written.

#include "core/Cp932Text.h"
#include "core/SlipRecord.h"
#include "export/SlipTextExport.h"

#include "RecordingLauncher.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;

namespace {

using Fields = QList<QPair<int, QString>>;

// Forty hyphens, the separator line that the export writes around the delivery block.
const QString Dashes(40, u'-');
// The fixed line the export writes after a tracking number.
const QString TrackingLine = " https://toi.kuronekoyamato.co.jp/cgi-bin/tneko";

// A slip on a desk with a desktop folder, exported with scripted answers.
struct Desk {
    QTemporaryDir dir;
    // The desktop path is built from dir, which is declared earlier and is therefore already
    // constructed.
    QString desktop = dir.path() + "/Desktop";
    SlipRecord record;
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;

    Desk() { QDir().mkpath(desktop); }

    void fill(const Fields& fields) {
        for (const auto& [n, text] : fields)
            record.setField(n, text);
    }
    // Queues one prompt answer, where std::nullopt means the prompt was cancelled, and one message
    // answer, then exports to the desktop folder.
    ExportOutcome exportWith(const std::optional<QString>& tracking,
                             MessageAnswer answer = MessageAnswer::Yes) {
        dialogs.inputs = {tracking};
        dialogs.answers = {answer};
        return ExportSlipText(record, dialogs, launcher, desktop);
    }
    // A missing file yields one marker line naming it, so the comparison shows which file was
    // absent. The QVERIFY runs in a lambda because this function returns a value.
    QStringList fileLines(const QString& name) const {
        QFile file(desktop + "/" + name);
        if (!file.open(QIODevice::ReadOnly))
            return {"<missing " + name + ">"};
        const QByteArray bytes = file.readAll();
        [&] { QVERIFY(bytes.endsWith("\r\n")); }();
        QStringList lines = DecodeCp932(bytes).split("\r\n");
        lines.removeLast();
        return lines;
    }
};

} // namespace

class TextExportTest : public QObject {
    Q_OBJECT

private slots:
    // An empty name becomes "-". A slash or backslash anywhere widens the whole name, a half or
    // full-width comma becomes "、", and half-width kana and "?" are widened.
    void cleanName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("slash makes all wide") << "A/B"
                                              << "Ａ／Ｂ";
        QTest::newRow("comma") << "田中,一郎"
                               << "田中、一郎";
        QTest::newRow("plain") << "ABC"
                               << "ABC";
        QTest::newRow("backslash") << "a\\b"
                                   << "ａ￥ｂ";
        QTest::newRow("half-width kana widened") << "ﾔﾏﾀﾞ?"
                                                 << "ヤマダ？";
        QTest::newRow("full-width comma alone") << "1，2"
                                                << "1、2";
    }
    void cleanName() {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(CleanRecipientName(name), clean);
    }

    // The file name joins fields 12, 13 and 14 ("261211"), the tracking number narrowed to "1234"
    // and the name. The file keeps the full-width number as typed.
    void standardSlip() {
        Desk desk;
        desk.fill({{12, "26"},
                   {13, "12"},
                   {14, "11"},
                   {0, "888-8888"},
                   {2, "東京都"},
                   {3, "港区"},
                   {5, "山田太郎"},
                   {1, "03-1111-2222"},
                   {17, "12"},
                   {18, "24"},
                   {19, "りんご"},
                   {25, "800"},
                   {28, "x"}});
        desk.record.select(OptionArray::Option2, 1);
        QCOMPARE(desk.exportWith(QStringLiteral("１２３４")), ExportOutcome::Written);
        const QString name = "261211 1234 山田太郎.txt";
        // The launcher is asked to open the written file.
        QCOMPARE(desk.launcher.started, QStringList{"file " + desk.desktop + "/" + name});
        QCOMPARE(desk.dialogs.prompts,
                 QStringList{"お問い合わせ小包番号を入力して下さい|Sorano[Pipitworksアプリ]"});
        QCOMPARE(desk.dialogs.shown[0].text,
                 "デスクトップにファイル名を " + name + " として出力します");
        QCOMPARE(desk.dialogs.shown[0].title, QStringLiteral("テキスト出力"));
        QCOMPARE(desk.dialogs.shown[0].buttons, MessageButtons::YesNo);
        QCOMPARE(desk.dialogs.shown[0].icon, MessageIcon::None);
        // Field 4 is empty and gives a blank line. Option2 member 1 adds "午前中" after the delivery
        // date from fields 17 and 18, and the total prints field 28's text "x" as it stands.
        QCOMPARE(desk.fileLines(name), (QStringList{"26年 12月 11日",
                                                    "",
                                                    "〒888-8888",
                                                    "東京都",
                                                    "港区",
                                                    "",
                                                    "山田太郎 様",
                                                    "03-1111-2222",
                                                    "",
                                                    Dashes,
                                                    "お問い合わせ小包番号：１２３４",
                                                    TrackingLine,
                                                    "",
                                                    "配達希望日：12月24日 午前中",
                                                    Dashes,
                                                    "",
                                                    "品名：",
                                                    "りんご",
                                                    "",
                                                    "運賃：800",
                                                    "合計：x"}));
    }

    // A cancelled prompt puts "---" in the name and an empty name becomes "-", so the date "26"
    // "1" "2" gives "2612 --- -.txt". A postcode that already starts with 〒 is not prefixed again.
    void cancelledNumberAndEmptyName() {
        Desk desk;
        desk.fill({{12, "26"}, {13, "1"}, {14, "2"}, {0, "〒888-8888"}, {17, "5"}});
        QCOMPARE(desk.exportWith(std::nullopt), ExportOutcome::Written);
        const QStringList lines = desk.fileLines("2612 --- -.txt");
        QCOMPARE(lines.mid(0, 11), (QStringList{"26年 1月 2日", "", "〒888-8888", "", "", "", " 様",
                                                "", "", Dashes, ""}));
        QCOMPARE(lines.value(11), Dashes); // no delivery date line: field 18 is empty
        QVERIFY(!lines.join("\n").contains("お問い合わせ"));

        // An empty tracking answer names the file like a cancelled one, and an empty postcode
        // prints only "〒".
        Desk empty;
        QCOMPARE(empty.exportWith(QString()), ExportOutcome::Written);
        QCOMPARE(empty.fileLines(" --- -.txt").value(2), QStringLiteral("〒"));
    }

    void amountsOfEachKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Fields>("fields");
        QTest::addColumn<QStringList>("tail"); // the lines after the item block's empty line
        // The row amount is 2 × 5 = 10. A row with a quantity but no price prints ",3,,0". The tax
        // of 1 comes from field 63, so the total is 10 + 1 = 11.
        QTest::newRow("gift") << int(SlipKind::Gift)
                              << Fields{{38, "茶"}, {39, "2"}, {40, "5"}, {47, "3"}, {63, "1"}}
                              << QStringList{"（品名）（数量）（単価）（金額）",
                                             "茶,2,5,10",
                                             ",3,,0",
                                             "",
                                             "小　計：10",
                                             "消費税：1",
                                             "合　計：11"};
        // The collect amount 35 is 1000 + 700 = 1700, computed from 25 and 28.
        QTest::newRow("collect with amount")
            << int(SlipKind::Collect) << Fields{{25, "1000"}, {28, "700"}}
            << QStringList{"", "料金　　　　　：1000", "運賃　　　　　：700", Dashes,
                           "代金引換額　　：1700"};
        QTest::newRow("collect without amount")
            << int(SlipKind::Collect) << Fields{{26, "8"}, {35, ""}}
            << QStringList{"", "消費税額等　　：8"};
        // Cool uses the standard labels. Field 27 prints after full-width spaces with no label.
        QTest::newRow("cool with standard labels")
            << int(SlipKind::Cool) << Fields{{25, "900"}, {27, "5"}}
            << QStringList{"", "運賃：900", "　　　5"};
    }
    void amountsOfEachKind() {
        QFETCH(int, kind);
        QFETCH(Fields, fields);
        QFETCH(QStringList, tail);
        Desk desk;
        desk.record.selectKind(static_cast<SlipKind>(kind));
        desk.fill(fields);
        // In the row without an amount, writing 26 computes 35, so 35 is emptied after the fill.
        if (kind == int(SlipKind::Collect) && fields.contains({35, ""}))
            desk.record.setField(35, QString());
        // Builds the lines directly with "---" as the tracking text, without dialogs or a file.
        const QStringList lines = ExportLines(desk.record, "---");
        // The first dashes sit at index 9, so searching from 10 finds the second. Adding 2 skips
        // it and the empty line after it.
        const qsizetype start =
            lines.indexOf(Dashes, 10) + 2; // after the second dashes and its empty line
        QCOMPARE(lines.mid(start), tail);
    }

    // Empty date fields make the name start with a blank. The confirmation gains a second line,
    // after CR LF, about the existing file.
    void existingFileAndNo() {
        Desk desk;
        desk.fill({{5, "山田"}, {4, "1，2"}});
        const QString path = desk.desktop + "/ --- 山田.txt";
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // Answering No keeps the old content and starts nothing, but field 4 has already had "，"
        // mended to ",".
        QCOMPARE(desk.exportWith(QString(), MessageAnswer::No), ExportOutcome::Declined);
        QCOMPARE(desk.dialogs.shown[0].text,
                 QStringLiteral(
                     "デスクトップにファイル名を  --- 山田.txt として出力します\r\nすでに  --- "
                     "山田.txt は出力されています。上書きしますか？"));
        QFile check(path);
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), QByteArray("old"));
        QCOMPARE(desk.record.field(4), QStringLiteral("1,2")); // mended even on No
        QVERIFY(desk.launcher.started.isEmpty());
    }

    // Slashes from the date and the tracking answer are widened in the file name, so the file
    // lands on the desktop and nothing appears in the parent folder. The file's own tracking line
    // keeps "../x" as entered.
    void fileNameStaysOnTheDesktop() {
        Desk desk;
        desk.fill({{12, "2/6"}, {5, "x"}});
        QCOMPARE(desk.exportWith(QStringLiteral("../x")), ExportOutcome::Written);
        const QStringList files = QDir(desk.desktop).entryList(QDir::Files);
        QCOMPARE(files, QStringList{"2／6 ..／x x.txt"});
        QCOMPARE(QDir(desk.dir.path()).entryList(QDir::Files), QStringList{});
        QCOMPARE(desk.fileLines(files.value(0)).value(10),
                 QStringLiteral("お問い合わせ小包番号：../x"));
    }

    // Without a desktop folder the export fails after a single warning.
    void noDesktopOrUnwritableFile() {
        Desk desk;
        QDir(desk.desktop).removeRecursively();
        QCOMPARE(desk.exportWith(QString()), ExportOutcome::Failed);
        QCOMPARE(desk.dialogs.shown.size(), 1);
        QCOMPARE(desk.dialogs.shown[0].icon, MessageIcon::Warning);

        Desk blocked;
        blocked.fill({{5, "名"}});
        QVERIFY(
            QDir().mkpath(blocked.desktop + "/ --- 名.txt")); // a folder where the file would go
        QCOMPARE(blocked.exportWith(QString()), ExportOutcome::Failed);
        QCOMPARE(blocked.dialogs.shown.size(), 2); // the confirmation, then the failure
        QVERIFY(blocked.launcher.started.isEmpty());
    }
};

// Runs with a core application only. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(TextExportTest)
#include "tst_text_export.moc"
