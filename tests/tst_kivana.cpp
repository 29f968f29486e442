// The delivery notes (kivana): the sums and tax of each rate, the seller's registration
// number, the hand-off from Sorano (written by Sorano's own writer), the item-rate memory and
// the numbered documents in SQLite, the window, and the command line's PDF.

#include "companions/HandoffFiles.h"
#include "core/SlipFields.h"
#include "core/SlipKind.h"
#include "core/SlipRecord.h"
#include "deliverynote/DeliveryNote.h"
#include "deliverynote/NoteHandoff.h"
#include "deliverynote/NoteJson.h"
#include "deliverynote/NoteOutput.h"
#include "deliverynote/NoteStore.h"
#include "deliverynote/SellerSettings.h"
#include "windows/DeliveryNoteWindow.h"

#include "FixedClock.h"
#include "HomeEnvironment.h"
#include "ScriptedDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

const FixedClock Today{QDate(2026, 12, 13)};

NoteLine Line(const QString& item, qint64 amount, int rate) {
    NoteLine line;
    line.item = item;
    line.amount = amount;
    line.taxRate = rate;
    return line;
}

// A gift slip with りんご 2 × 500 = 1000 and 箱 1 × 300 = 300.
void FillGiftSlip(SlipRecord& slip) {
    slip.selectKind(SlipKind::Gift);
    slip.setField(PostalCode(Recipient), "100-0005");
    slip.setField(AddressLine(Recipient, 0), "東京都千代田区丸の内");
    slip.setField(AddressLine(Recipient, 1), "1-1");
    slip.setField(Name(Recipient), "山田太郎");
    slip.setField(ReceptionYear, "26");
    slip.setField(ReceptionMonth, "12");
    slip.setField(ReceptionDay, "11");
    const QStringList cells = {"りんご", "2", "500", "1000", "箱", "1", "300", "300"};
    for (int i = 0; i < cells.size(); ++i)
        slip.setField(GiftCell(i / GiftColumnCount, i % GiftColumnCount), cells[i]);
}

void WriteSeller(const QString& dataFolder) {
    NoteSettings settings;
    settings.seller = {"ソラノ商店", "150-0001", "東京都渋谷区神宮前1-2-3", "03-3333-4444",
                       "T1234567890123", "ソラノ銀行 本店 普通 1234567", StandardTaxRate};
    QVERIFY(WriteNoteSettings(dataFolder, settings));
}

QString PdfText(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

class KivanaTest : public QObject {
    Q_OBJECT

private slots:
    // Tax is rounded once per rate per document, as chosen; the rates are summed apart.
    void sums_data() {
        QTest::addColumn<QList<NoteLine>>("lines");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("expected"); // rate:base:tax ... total
        const QList<NoteLine> example = {Line("りんご", 1000, 8), Line("箱", 300, 10)};
        QTest::newRow("the gift slip") << example << int(TaxRounding::Down) << "10:300:30 8:1000:80 = 1410";
        const QList<NoteLine> thirds = {Line("a", 333, 8), Line("b", 333, 8)};
        QTest::newRow("once per rate, not per row") << thirds << int(TaxRounding::Down) << "8:666:53 = 719";
        QTest::newRow("half up") << QList<NoteLine>{Line("a", 1007, 8)} << int(TaxRounding::HalfUp) << "8:1007:81 = 1088";
        QTest::newRow("half up at exactly half") << QList<NoteLine>{Line("a", 1025, 10)} << int(TaxRounding::HalfUp) << "10:1025:103 = 1128";
        QTest::newRow("half up, below half") << QList<NoteLine>{Line("a", 1006, 8)} << int(TaxRounding::HalfUp) << "8:1006:80 = 1086";
        QTest::newRow("up") << QList<NoteLine>{Line("a", 1001, 10)} << int(TaxRounding::Up) << "10:1001:101 = 1102";
        QTest::newRow("down") << QList<NoteLine>{Line("a", 1009, 10)} << int(TaxRounding::Down) << "10:1009:100 = 1109";
        QTest::newRow("a refund") << QList<NoteLine>{Line("a", -105, 10)} << int(TaxRounding::Down) << "10:-105:-11 = -116";
    }
    void sums() {
        QFETCH(QList<NoteLine>, lines);
        QFETCH(int, rounding);
        QFETCH(QString, expected);
        const NoteSums sums = SumNote(lines, TaxRounding(rounding));
        QStringList found;
        for (const RateSum& sum : sums.rates)
            found << QStringLiteral("%1:%2:%3").arg(sum.rate).arg(sum.base).arg(sum.tax);
        QCOMPARE(found.join(u' ') + QStringLiteral(" = %1").arg(sums.total), expected);
    }

    // Amounts as typed, and what is beyond any note, which counts as nothing rather than
    // running over.
    void amounts() {
        QCOMPARE(YenValue("1,000"), 1000);
        QCOMPARE(YenValue(QStringLiteral("１０００円")), 1000);
        QCOMPARE(YenValue("¥500"), 500);
        QCOMPARE(YenValue("2.2e24"), 0);
        QCOMPARE(YenValue("りんご"), 0);
        QCOMPARE(LineAmount("2", 500), 1000);
        QCOMPARE(LineAmount("1.5", 300), 450);
        QCOMPARE(LineAmount("999999999999", 999999999999), 0);
        QVERIFY(!NoteFromJson(R"({"type":0,"rounding":0,"lines":[{"tax_rate":10,"amount":"9223372036854775807"}]})"));
    }

    void registrationNumbers_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::newRow("right") << "T1234567890123" << true;
        QTest::newRow("12 digits") << "T123456789012" << false;
        QTest::newRow("no T") << "1234567890123" << false;
        QTest::newRow("full-width digits") << "T１２３４５６７８９０１２３" << false;
        QTest::newRow("lower t") << "t1234567890123" << false;
    }
    void registrationNumbers() {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QCOMPARE(IsRegistrationNumber(number), valid);
        QCOMPARE(RegistrationNumberProblem(number).isEmpty(), valid);
        DeliveryNote note;
        note.type = NoteType::Invoice;
        note.seller.registrationNumber = number;
        QCOMPARE(NoteTitle(note), valid ? QStringLiteral("適格請求書") : QStringLiteral("請求書"));
    }

    // The gift rows come only with the "kv_gift.sys" written together with "fromSR.sys": after
    // a later standard slip's hand-off, the old gift file stays but its rows are not read.
    void handoffFromSorano() {
        QTemporaryDir data;
        SlipRecord gift;
        FillGiftSlip(gift);
        QVERIFY(WriteDeliveryNoteHandoff(gift, data.path()));
        std::optional<NoteHandoff> handoff = ReadNoteHandoff(data.path());
        QVERIFY(handoff);
        QCOMPARE(handoff->date, QDate(2026, 12, 11));
        QCOMPARE(handoff->recipient.address, QStringLiteral("東京都千代田区丸の内1-1"));
        QCOMPARE(handoff->recipient.name, QStringLiteral("山田太郎"));
        QCOMPARE(handoff->lines.size(), 2);
        QCOMPARE(handoff->lines[0].item, QStringLiteral("りんご"));
        QCOMPARE(handoff->lines[0].unitPrice, 500);
        QCOMPARE(handoff->lines[0].amount, 1000);

        QTest::qWait(20);
        SlipRecord standard;
        standard.setField(Name(Recipient), "佐藤花子");
        QVERIFY(WriteDeliveryNoteHandoff(standard, data.path()));
        QVERIFY(QFile::exists(data.filePath("kv_gift.sys")));
        handoff = ReadNoteHandoff(data.path());
        QCOMPARE(handoff->recipient.name, QStringLiteral("佐藤花子"));
        QVERIFY(handoff->lines.isEmpty());
        QVERIFY(!ReadNoteHandoff(data.filePath("none")));
    }

    // The item-rate memory outlives the program; documents are numbered in turn and reopen
    // exactly as they were issued.
    void store() {
        QTemporaryDir data;
        DeliveryNote issued;
        {
            NoteStore store(Today);
            QVERIFY2(store.open(data.filePath("kivana.sqlite")), qPrintable(store.error()));
            QVERIFY(store.setRate("りんご", 8));
            QVERIFY(!store.setRate("りんご", 5));
            DeliveryNote note;
            note.type = NoteType::Invoice;
            note.date = QDate(2026, 12, 11);
            note.recipient.name = "山田,太郎";
            note.lines = {Line("りんご", 1000, 10), Line("箱", 300, 10)};
            store.applyRates(note.lines, StandardTaxRate);
            QCOMPARE(note.lines[0].taxRate, 8);
            QCOMPARE(note.lines[1].taxRate, 10);
            issued = *store.issue(note).note;
            QCOMPARE(issued.number, 1);
            QCOMPARE(store.issue(note).note->number, 2);
        }
        NoteStore again(Today);
        QVERIFY(again.open(data.filePath("kivana.sqlite")));
        QCOMPARE(again.rateFor("りんご"), std::optional<int>(8));
        QCOMPARE(again.document(1), std::optional<DeliveryNote>(issued));
        QCOMPARE(again.issued().size(), 2);
        QCOMPARE(again.issued()[1].total, 1410);
        QVERIFY(!NoteFromJson("{\"type\": 7}"));
        QVERIFY(!NoteFromJson("not json"));
    }

    // The window shows the slip's rows with their remembered rates; a rate chosen in it is
    // remembered; the PDF issues a number, and a reopened document prints again unchanged.
    void window() {
        QTemporaryDir data;
        SlipRecord gift;
        FillGiftSlip(gift);
        QVERIFY(WriteDeliveryNoteHandoff(gift, data.path()));
        WriteSeller(data.path());
        NoteStore store(Today);
        QVERIFY(store.open(data.filePath("kivana.sqlite")));
        ScriptedDialogs dialogs;
        DeliveryNoteWindow window(store, data.path(), Today, dialogs);
        window.loadHandoff();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kivana[Pipitworksアプリ]"));
        QCOMPARE(window.rows()->item(0, 0)->text(), QStringLiteral("りんご"));
        QCOMPARE(window.rows()->item(1, 0)->text(), QStringLiteral("箱"));
        window.setRowRate(0, 8);
        QCOMPARE(store.rateFor("りんご"), std::optional<int>(8));
        window.typeBox()->setCurrentIndex(1);
        QVERIFY(window.sumsLabel()->text().contains(QStringLiteral("合計 1,410円")));

        QVERIFY(window.deliver(data.filePath("first.pdf")));
        QCOMPARE(store.issued().size(), 1);
        QVERIFY(window.deliver(data.filePath("again.pdf"))); // unchanged: the same document
        QCOMPARE(store.issued().size(), 1);
        window.rows()->item(1, 5)->setText("400"); // a change makes a new document
        QVERIFY(window.deliver(data.filePath("second.pdf")));
        QCOMPARE(store.issued().size(), 2);
        window.showIssued(*store.document(1));
        QVERIFY(window.deliver(data.filePath("reprint.pdf")));
        QCOMPARE(store.issued().size(), 2);
        QCOMPARE(PdfText(data.filePath("reprint.pdf")), PdfText(data.filePath("first.pdf")));
        QVERIFY(PdfText(data.filePath("second.pdf")).contains("No. 000002"));

        // A number of the user's own, when it is free.
        window.loadHandoff();
        window.numberBox()->setValue(41);
        QVERIFY(window.deliver(data.filePath("own-number.pdf")));
        QCOMPARE(store.issued().first().number, 41);
        QVERIFY(PdfText(data.filePath("own-number.pdf")).contains("No. 000041"));

        NoteSettings wrong = ReadNoteSettings(data.path());
        wrong.seller.registrationNumber = "T123";
        QVERIFY(!window.applySettings(wrong));
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // The command line: the qualified invoice of the gift slip as an A4 PDF, with the
    // registration number and the sums of each rate; after a standard slip, no gift rows.
    void commandLinePdf() {
        QTemporaryDir home;
        const QString data = home.path() + "/share/Sorano";
        QDir().mkpath(data);
        SlipRecord gift;
        FillGiftSlip(gift);
        QVERIFY(WriteDeliveryNoteHandoff(gift, data));
        WriteSeller(data);
        QProcess kivana;
        kivana.setProcessEnvironment(HomeEnvironment(home.path()));
        const QString pdf = home.filePath("invoice.pdf");
        kivana.start(KIVANA, {"--pdf", pdf, "--type", "seikyu", "--rate", "りんご=8"});
        QVERIFY(kivana.waitForFinished(60000));
        QCOMPARE(kivana.exitCode(), 0);
        QCOMPARE(kivana.readAllStandardOutput(), QByteArray("No. 000001\n"));
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains("(A4)"));
        const QString text = PdfText(pdf).simplified();
        for (const QString& wanted : {QStringLiteral("適格請求書"), QStringLiteral("登録番号 T1234567890123"),
                                      QStringLiteral("8%対象 1,000円 消費税 80円"),
                                      QStringLiteral("10%対象 300円 消費税 30円"),
                                      QStringLiteral("合計 1,410円"), QStringLiteral("りんご ※")})
            QVERIFY2(text.contains(wanted), qPrintable(wanted + " in " + text));

        QTest::qWait(20);
        SlipRecord standard;
        standard.setField(Name(Recipient), "佐藤花子");
        QVERIFY(WriteDeliveryNoteHandoff(standard, data));
        kivana.start(KIVANA, {"--pdf", home.filePath("note.pdf")});
        QVERIFY(kivana.waitForFinished(60000));
        QCOMPARE(kivana.exitCode(), 0);
        const QString note = PdfText(home.filePath("note.pdf"));
        QVERIFY(note.contains(QStringLiteral("佐藤花子")));
        QVERIFY(!note.contains(QStringLiteral("りんご")));
        kivana.start(KIVANA, {"--pdf", home.filePath("x.pdf"), "--rate", "りんご=5"});
        QVERIFY(kivana.waitForFinished(60000));
        QCOMPARE(kivana.exitCode(), 2);
    }
};

QTEST_MAIN(KivanaTest)
#include "tst_kivana.moc"
