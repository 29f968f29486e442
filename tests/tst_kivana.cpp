// The delivery notes (kivana): money exact to the yen (row amounts, signs, tax with and
// without prices that include it, amounts as people write them), dates as written, the pages
// as printed, the seller's registration number and what a qualified invoice needs, the
// hand-off from Sorano (written by Sorano's own writer) with the gift table's charges, the
// item-rate memory, the numbered documents and their register in SQLite, the window, and the
// command line.

#include "companions/HandoffFiles.h"
#include "core/SlipFields.h"
#include "core/SlipKind.h"
#include "core/SlipRecord.h"
#include "deliverynote/DeliveryNote.h"
#include "deliverynote/NoteDate.h"
#include "deliverynote/NoteHandoff.h"
#include "deliverynote/NoteJson.h"
#include "deliverynote/NoteLayout.h"
#include "deliverynote/NoteOutput.h"
#include "deliverynote/NoteStore.h"
#include "deliverynote/SellerSettings.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "windows/DeliveryNoteWindow.h"
#include "windows/NoteRegisterDialog.h"

#include "FixedClock.h"
#include "HomeEnvironment.h"
#include "ProgramRun.h"
#include "RecordingSurface.h"
#include "ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

// Every date in these tests hangs on this fixed today, 2026-12-13, which is also the issue date
// the store stamps and the Invoice helper uses.
const FixedClock Today{QDate(2026, 12, 13)};

// Quantities and prices are read with their own numbers of decimal places; both helpers give
// nothing for text that cannot be read.
std::optional<Decimal> QuantityOf(const QString& text) { return ReadDecimal(text, QuantityPlaces); }
std::optional<Decimal> PriceOf(const QString& text) { return ReadDecimal(text, PricePlaces); }

// Rows written as "item|quantity|price|amount|rate" separated by ";", each settled as a draft
// is.
QList<NoteLine> Lines(const QString& spec, TaxRounding rounding = TaxRounding::Down) {
    QList<NoteLine> lines;
    for (const QString& row : spec.split(u';', Qt::SkipEmptyParts)) {
        const QStringList c = row.split(u'|');
        // Missing columns come back empty, the rate defaults to "10", and an empty amount becomes
        // 0. SettleLine then works the amount out from quantity and price when both are given, so
        // "a|||85|10" keeps 85 and "りんご|0.29|100||10" becomes 29.
        NoteLine line{c.value(0), c.value(1), {}, c.value(2), c.value(4, "10").toInt(), c.value(3).toLongLong()};
        SettleLine(line, rounding);
        lines << line;
    }
    return lines;
}

// The texts placed on each page of a note, in order, one string a page.
struct PrintedNote {
    // The surface stays alive inside the result, so tests can inspect each placed text's position
    // and font size after printing, not only its words.
    RecordingSurface surface;
    QStringList pages;
    QString all() const { return pages.join(u'\n'); }
};
std::unique_ptr<PrintedNote> Print(const DeliveryNote& note) {
    auto printed = std::make_unique<PrintedNote>();
    // Text is measured with the first print font at the surface's own resolution.
    const LabelBuff measure(PrintFontName(0), printed->surface.resolutionDpi());
    PrintDeliveryNote(note, printed->surface, measure);
    for (const RecordingSurface::PlacedText& text : printed->surface.texts) {
        // Pages are indexed as the surface reports them; the list grows with empty strings so a
        // page without text still keeps its place, and each text gets a trailing newline so tests
        // can match "label\nvalue" pairs.
        while (printed->pages.size() <= text.page)
            printed->pages << QString();
        printed->pages[text.page] += text.text + u'\n';
    }
    return printed;
}

// Text typed into a field as an input method commits it.
void Type(QLineEdit* field, const QString& text) {
    // Committing the text through a QInputMethodEvent delivers Japanese text in one piece, the way
    // an input method does; key clicks are used only for a plain space further down.
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(field, &typed);
}

DeliveryNote Invoice(const QList<NoteLine>& lines) {
    // Number 7 prints as "No. 000007". The transaction date (11th) and the issue date (13th)
    // differ so the page test can tell them apart, and the well-formed registration number makes
    // this a qualified invoice.
    DeliveryNote note;
    note.type = NoteType::Invoice;
    note.number = 7;
    note.date = QDate(2026, 12, 11);
    note.issuedOn = QDate(2026, 12, 13);
    note.recipient = {"100-0005", "東京都千代田区丸の内1-1", "山田太郎", "03-1234-5678"};
    note.seller = {"ソラノ商店", "150-0001", "東京都渋谷区神宮前1-2-3", "03-3333-4444",
                   "T1234567890123", "ソラノ銀行 本店 普通 1234567", StandardTaxRate};
    note.lines = lines;
    return note;
}

// Only name, amount and rate are set, so the amount stands as given, with no quantity or price to
// work it out from.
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
    // The cells run row by row as item, quantity, price, amount; i / GiftColumnCount picks the row
    // and i % GiftColumnCount the column.
    const QStringList cells = {"りんご", "2", "500", "1000", "箱", "1", "300", "300"};
    for (int i = 0; i < cells.size(); ++i)
        slip.setField(GiftCell(i / GiftColumnCount, i % GiftColumnCount), cells[i]);
}

void WriteSeller(const QString& dataFolder) {
    // This seller matches the one in Invoice, registration number included, so notes drafted from
    // these settings carry the qualified-invoice title.
    NoteSettings settings;
    settings.seller = {"ソラノ商店", "150-0001", "東京都渋谷区神宮前1-2-3", "03-3333-4444",
                       "T1234567890123", "ソラノ銀行 本店 普通 1234567", StandardTaxRate};
    QVERIFY(WriteNoteSettings(dataFolder, settings));
}

// The delivery notes' window over the gift slip handed over, with the seller set, shown.
struct GiftNoteWindow {
    // Members are built in declaration order, so data, store, dialogs and shown all exist before
    // window's initializer calls make(); moving window above them would run make() on members not
    // yet built.
    QTemporaryDir data;
    NoteStore store{Today};
    ScriptedDialogs dialogs;
    std::unique_ptr<DeliveryNoteWindow> shown;
    DeliveryNoteWindow& window;

    GiftNoteWindow() : window(*make()) {}

private:
    DeliveryNoteWindow* make() {
        SlipRecord gift;
        FillGiftSlip(gift);
        // QVERIFY can only return from a void function, so these checks run inside a lambda; a
        // failure is recorded but make() still goes on.
        [&] {
            QVERIFY(WriteDeliveryNoteHandoff(gift, data.path()));
            QVERIFY(store.open(data.filePath("kivana.sqlite")));
        }();
        WriteSeller(data.path());
        // The window is built over this store and data folder, then loads the hand-off written
        // above, which fills its rows.
        shown = std::make_unique<DeliveryNoteWindow>(store, data.path(), Today, dialogs);
        shown->loadHandoff();
        shown->show();
        return shown.get();
    }
};

QString PdfText(const QString& pdf) {
    QProcess text;
    // pdftotext with -layout writes the page text to standard output ("-"), keeping the page's
    // physical layout.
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
        // For the gift slip, 1,000 at 8 % gives 80 and 300 at 10 % gives 30, so the total is 1,300
        // + 110 = 1,410; rates are listed from 10 down to 8.
        const QList<NoteLine> example = {Line("りんご", 1000, 8), Line("箱", 300, 10)};
        QTest::newRow("the gift slip") << example << int(TaxRounding::Down) << "10:300:30 8:1000:80 = 1410";
        // 333 + 333 = 666 at 8 % is 53.28, which rounds to 53; taxing each row on its own would
        // give 26 + 26 = 52.
        const QList<NoteLine> thirds = {Line("a", 333, 8), Line("b", 333, 8)};
        QTest::newRow("once per rate, not per row") << thirds << int(TaxRounding::Down) << "8:666:53 = 719";
        // 1,007 × 8 % = 80.56 → 81; 1,025 × 10 % is exactly 102.5, which half up takes to 103;
        // 1,006 × 8 % = 80.48 stays 80.
        QTest::newRow("half up") << QList<NoteLine>{Line("a", 1007, 8)} << int(TaxRounding::HalfUp) << "8:1007:81 = 1088";
        QTest::newRow("half up at exactly half") << QList<NoteLine>{Line("a", 1025, 10)} << int(TaxRounding::HalfUp) << "10:1025:103 = 1128";
        QTest::newRow("half up, below half") << QList<NoteLine>{Line("a", 1006, 8)} << int(TaxRounding::HalfUp) << "8:1006:80 = 1086";
        // Up lifts 100.1 to 101, down cuts 100.9 to 100, and the refund's −10.5 goes toward zero,
        // to −10.
        QTest::newRow("up") << QList<NoteLine>{Line("a", 1001, 10)} << int(TaxRounding::Up) << "10:1001:101 = 1102";
        QTest::newRow("down") << QList<NoteLine>{Line("a", 1009, 10)} << int(TaxRounding::Down) << "10:1009:100 = 1109";
        QTest::newRow("a refund") << QList<NoteLine>{Line("a", -105, 10)} << int(TaxRounding::Down) << "10:-105:-10 = -115";
        // A row with an empty item still adds its 500: 830 × 10 % = 83, so the total is 913.
        QTest::newRow("a row without a name counts")
            << QList<NoteLine>{Line("", 500, 10), Line("b", 330, 10)} << int(TaxRounding::Down) << "10:830:83 = 913";
    }
    void sums() {
        QFETCH(QList<NoteLine>, lines);
        QFETCH(int, rounding);
        QFETCH(QString, expected);
        // The rounding travels through the data table as an int and is cast back here.
        const NoteSums sums = SumNote(lines, TaxRounding(rounding));
        QStringList found;
        for (const RateSum& sum : sums.rates)
            found << QStringLiteral("%1:%2:%3").arg(sum.rate).arg(sum.base).arg(sum.tax);
        QCOMPARE(found.join(u' ') + QStringLiteral(" = %1").arg(sums.total), expected);
    }

    // A row's amount is quantity × unit price in decimals, rounded once as the document
    // rounds; a negative one rounds as its mirror.
    void rowAmounts_data() {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<qint64>("amount");
        const int down = int(TaxRounding::Down), halfUp = int(TaxRounding::HalfUp), up = int(TaxRounding::Up);
        // The first three rows need exact decimals: in binary floating point, 0.29 × 100, 1.15 ×
        // 100 and 0.57 × 100 each fall just below the whole number and would truncate one yen
        // short.
        QTest::newRow("0.29 kg × 100") << "0.29" << "100" << down << qint64(29);
        QTest::newRow("1.15 × 100") << "1.15" << "100" << down << qint64(115);
        QTest::newRow("0.57 × 100") << "0.57" << "100" << down << qint64(57);
        // 1.5 × 333 = 499.5, the one product where the three modes disagree: 499 down, 500 half up
        // and up.
        QTest::newRow("1.5 × 333 down") << "1.5" << "333" << down << qint64(499);
        QTest::newRow("1.5 × 333 half up") << "1.5" << "333" << halfUp << qint64(500);
        QTest::newRow("1.5 × 333 up") << "1.5" << "333" << up << qint64(500);
        // 0.125 × 100 = 12.5 rounds half up to 13; 3 × 12.5 = 37.5 rounds down to 37.
        QTest::newRow("0.125 × 100 half up") << "0.125" << "100" << halfUp << qint64(13);
        QTest::newRow("a decimal price") << "3" << "12.5" << down << qint64(37);
        // Full-width digits and the full-width comma are read like ASCII: 2 × 1,200 = 2,400.
        QTest::newRow("full-width") << "２" << "１，２００" << down << qint64(2400);
        // A negative quantity rounds as its mirror, so −499.5 goes to −499 down and −500 half up
        // or up; ▲ marks the negative in the "up" row.
        QTest::newRow("returned, down") << "-1.5" << "333" << down << qint64(-499);
        QTest::newRow("returned, half up") << "-1.5" << "333" << halfUp << qint64(-500);
        QTest::newRow("returned, up") << "▲1.5" << "333" << up << qint64(-500);
        QTest::newRow("none") << "0" << "500" << down << qint64(0);
        // 1 × 999,999,999,999 must come through whole; that is the largest amount ReadYen accepts
        // in amountsAsWritten.
        QTest::newRow("largest") << "1" << "999999999999" << down << qint64(999999999999);
    }
    void rowAmounts() {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(int, rounding);
        QFETCH(qint64, amount);
        QVERIFY(QuantityOf(quantity) && PriceOf(price));
        QCOMPARE(MultiplyToYen(*QuantityOf(quantity), *PriceOf(price), TaxRounding(rounding)), std::optional<qint64>(amount));
        // The line starts with a stale amount of 12345, so the check passes only if SettleLine
        // replaces it with the product.
        NoteLine line{"x", quantity, {}, price, 10, 12345};
        SettleLine(line, TaxRounding(rounding));
        QCOMPARE(line.amount, amount);
    }

    // Tax of each rate, rounded toward zero as its positive mirror in every mode: a refund
    // cancels its sale to the yen.
    void signs_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<qint64>("tax");
        QTest::addColumn<qint64>("total");
        const int down = int(TaxRounding::Down), halfUp = int(TaxRounding::HalfUp), up = int(TaxRounding::Up);
        // Spaces are removed before parsing, so " 85" reads as 85. 85 × 10 % = 8.5, so down gives
        // 8 (total 93) and half up 9 (94); 81 × 10 % = 8.1 goes up to 9 (total 90).
        QTest::newRow("sale, down") << "a||| 85|10" << down << qint64(8) << qint64(93);
        QTest::newRow("refund, down") << "a|||-85|10" << down << qint64(-8) << qint64(-93);
        QTest::newRow("sale, half up") << "a|||85|10" << halfUp << qint64(9) << qint64(94);
        QTest::newRow("refund, half up") << "a|||-85|10" << halfUp << qint64(-9) << qint64(-94);
        QTest::newRow("sale, up") << "a|||81|10" << up << qint64(9) << qint64(90);
        // Each refund row expects exactly the negated tax and total of its sale row.
        QTest::newRow("refund, up") << "a|||-81|10" << up << qint64(-9) << qint64(-90);
        // +85 and −85 at the same rate pool to a base of 0 before rounding, so tax and total are
        // 0.
        QTest::newRow("sale and refund cancel") << "a|||85|10;b|||-85|10" << down << qint64(0) << qint64(0);
        // −1,007 × 8 % = −80.56, rounded half up as its mirror to −81, so the total is −1,088.
        QTest::newRow("refund at 8 %") << "a|||-1007|8" << halfUp << qint64(-81) << qint64(-1088);
    }
    void signs() {
        QFETCH(QString, lines);
        QFETCH(int, rounding);
        QFETCH(qint64, tax);
        QFETCH(qint64, total);
        const NoteSums sums = SumNote(Lines(QString(lines).remove(u' ')), TaxRounding(rounding));
        QCOMPARE(sums.tax, tax);
        QCOMPARE(sums.total, total);
    }

    // Prices that include the tax: the tax inside each rate's total is rate / (100 + rate) of
    // it, rounded once per rate; the total is what the rows say.
    void inclusiveTax_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QString>("expected"); // rate:total:tax ... = total (tax)
        const int down = int(TaxRounding::Down), halfUp = int(TaxRounding::HalfUp), up = int(TaxRounding::Up);
        // 1,100 × 10 / 110 = 100 and 1,080 × 8 / 108 = 80 come out exact, so the rounding mode
        // makes no difference.
        QTest::newRow("exact at 10 %") << "a|||1100|10" << down << "10:1100:100 = 1100 (100)";
        QTest::newRow("exact at 8 %") << "a|||1080|8" << down << "8:1080:80 = 1080 (80)";
        // 1,000 × 10 / 110 = 90.9…, which gives 90 down and 91 half up; 1,000 × 8 / 108 = 74.07…
        // goes up to 75.
        QTest::newRow("1,000 down") << "a|||1000|10" << down << "10:1000:90 = 1000 (90)";
        QTest::newRow("1,000 half up") << "a|||1000|10" << halfUp << "10:1000:91 = 1000 (91)";
        QTest::newRow("1,000 up at 8 %") << "a|||1000|8" << up << "8:1000:75 = 1000 (75)";
        // The two 500s at 10 % pool into one 1,000 base (90.9… → 90). With 80 at 8 % the tax is
        // 170, while the total stays the rows' 2,080, with no tax added on top.
        QTest::newRow("once per rate") << "a|||500|10;b|||500|10;c|||1080|8" << down
                                       << "10:1000:90 8:1080:80 = 2080 (170)";
        // The refund mirrors 1,000 half up: −90.9… → −91.
        QTest::newRow("a refund") << "a|||-1000|10" << halfUp << "10:-1000:-91 = -1000 (-91)";
    }
    void inclusiveTax() {
        QFETCH(QString, lines);
        QFETCH(int, rounding);
        QFETCH(QString, expected);
        const NoteSums sums = SumNote(Lines(lines), TaxRounding(rounding), PriceMode::Inclusive);
        QStringList found;
        for (const RateSum& sum : sums.rates)
            found << QStringLiteral("%1:%2:%3").arg(sum.rate).arg(sum.base).arg(sum.tax);
        QCOMPARE(found.join(u' ') + QStringLiteral(" = %1 (%2)").arg(sums.total).arg(sums.tax), expected);
    }

    // Amounts as people write them; what cannot be read, or is beyond any note, is no amount
    // rather than a silent 0.
    void amountsAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("yen");
        const auto yen = [](qint64 value) { return std::optional<qint64>(value); };
        QTest::newRow("plain") << "1000" << yen(1000);
        // Closing dashes, the yen signs, 円 and group commas are dropped before reading; the
        // backslash counts because Japanese fonts show it as a yen sign.
        QTest::newRow("closing dash") << "1,000-" << yen(1000);
        QTest::newRow("full-width yen, closing dash") << "￥1,000-" << yen(1000);
        QTest::newRow("backslash yen") << "\\1,000-" << yen(1000);
        QTest::newRow("yen sign") << "¥500" << yen(500);
        QTest::newRow("円") << "1,000円" << yen(1000);
        QTest::newRow("full-width") << "１，０００円" << yen(1000);
        // ▲, △, parentheses, ASCII minus and U+2212 each mark a negative amount, and a yen sign
        // may come before ▲.
        QTest::newRow("▲") << "▲500" << yen(-500);
        QTest::newRow("△") << "△500" << yen(-500);
        QTest::newRow("parentheses") << "(500)" << yen(-500);
        QTest::newRow("minus") << "-500" << yen(-500);
        QTest::newRow("a Mac's minus") << "\u2212500" << yen(-500);
        QTest::newRow("yen then ▲") << "￥▲1,200" << yen(-1200);
        // Zeros after the point are allowed, but "5.5" is refused because a yen amount has no
        // fraction.
        QTest::newRow("whole yen with zeros") << "1000.00" << yen(1000);
        QTest::newRow("words") << "りんご" << std::optional<qint64>();
        // Groups must come in threes, so "1,00" is refused rather than read as 100.
        QTest::newRow("bad grouping") << "1,00" << std::optional<qint64>();
        QTest::newRow("exponent") << "2.2e24" << std::optional<qint64>();
        // Thirteen digits are over the limit; the largest amount accepted is twelve nines, as in
        // rowAmounts.
        QTest::newRow("beyond the limit") << "1000000000000" << std::optional<qint64>();
        QTest::newRow("a fraction of a yen") << "5.5" << std::optional<qint64>();
        QTest::newRow("two signs") << "▲-500" << std::optional<qint64>();
        QTest::newRow("empty") << "" << std::optional<qint64>();
    }
    void amountsAsWritten() {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, yen);
        QCOMPARE(ReadYen(text), yen);
        // The same limit guards the JSON reader: an amount at the 64-bit maximum makes
        // NoteFromJson return nothing.
        QVERIFY(!NoteFromJson(R"({"type":0,"rounding":0,"lines":[{"tax_rate":10,"amount":"9223372036854775807"}]})"));
    }

    // Dates as slips and people write them; one that cannot be read is nothing, never today.
    void dates_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Two-digit years are read in the 2000s: 26 → 2026.
        QTest::newRow("the slip's") << "26/12/11" << QDate(2026, 12, 11);
        QTest::newRow("four digits") << "2025/10/01" << QDate(2025, 10, 1);
        QTest::newRow("ISO") << "2025-10-01" << QDate(2025, 10, 1);
        // Era years convert: 令和7 (R7) is 2025, 令和元年 is its first year, 2019, and 平成31 ends on
        // 2019-04-30.
        QTest::newRow("令和 as R") << "R7/10/01" << QDate(2025, 10, 1);
        QTest::newRow("令和") << "令和7年10月1日" << QDate(2025, 10, 1);
        QTest::newRow("令和元年") << "令和元年5月1日" << QDate(2019, 5, 1);
        QTest::newRow("平成") << "H31/4/30" << QDate(2019, 4, 30);
        QTest::newRow("full-width") << "２５/１０/０１" << QDate(2025, 10, 1);
        QTest::newRow("年月日") << "25年10月01日" << QDate(2025, 10, 1);
        // A month or day the calendar lacks, a missing day, or plain words give no date;
        // value_or(QDate()) turns that into an invalid QDate so it can be compared.
        QTest::newRow("no such month") << "25/13/01" << QDate();
        QTest::newRow("no such day") << "2025/02/30" << QDate();
        QTest::newRow("no day") << "R7/10" << QDate();
        QTest::newRow("words") << "来週" << QDate();
    }
    void dates() {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(ReadNoteDate(text).value_or(QDate()), date);
    }

    // The page as printed, for each case the documents meet: every row counted, the
    // product of quantity and price, signs, prices with the tax inside, honorifics and the
    // labels of a qualified invoice.
    void pageText_data() {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Texts are matched together with the newline Print adds after each, so "合計\n913円" means
        // the label and its value were placed one after the other.
        QTest::newRow("a row without a name") << "|||500|10;りんご|||330|10" << ""
            << QStringList{"500\n", "合計\n913円", "¥913-"} << QStringList{};
        // 0.29 × 100 must print as 29; 28 is what floating-point truncation would give.
        QTest::newRow("quantity × price") << "りんご|0.29|100||10" << ""
            << QStringList{"りんご\n0.29\n", "100\n10%\n29\n"} << QStringList{"28\n"};
        QTest::newRow("decimal price") << "量り売り|3|12.5||8" << ""
            << QStringList{"12.5\n8%\n37\n"} << QStringList{};
        // −435 × 10 % = −43.5, which goes toward zero to −43, for a total of −478; the minus sign
        // comes before the yen sign.
        QTest::newRow("a negative total") << "返品|||-435|10" << ""
            << QStringList{"-¥478", "合計\n-478円"} << QStringList{"¥-478-"};
        // Each rate's tax-inclusive total shows the tax inside it (100 and 80), the grand total of
        // 2,180 carries 180 of tax, and no pre-tax subtotal appears.
        QTest::newRow("prices with tax") << "りんご|||1100|10;みかん|||1080|8" << "inclusive"
            << QStringList{"10%対象（税込）\n1,100円\n内消費税\n100円", "8%対象（税込）\n1,080円\n内消費税\n80円",
                           "合計（税込）\n2,180円", "（内消費税）\n180円", "¥2,180-"}
            << QStringList{"小計（税抜）"};
        QTest::newRow("prices without tax") << "りんご|||1000|10" << ""
            << QStringList{"10%対象\n1,000円\n消費税\n100円", "小計（税抜）\n1,000円", "合計\n1,100円"}
            << QStringList{"内消費税"};
        // With the company honorific the name is followed by a full-width space and 御中, and 様
        // appears nowhere.
        QTest::newRow("a company") << "a|||100|10" << "company"
            << QStringList{"株式会社ソラノ物産　御中"} << QStringList{"様"};
        // A plain delivery note without a recipient name prints no honorific at all.
        QTest::newRow("no name, no honorific") << "a|||100|10" << "nameless"
            << QStringList{"納品書"} << QStringList{"様", "御中"};
        // The Invoice helper's data: the number padded to six digits, both dates in 年月日 form, the
        // registration number, and "1/1" for a one-page note.
        QTest::newRow("qualified invoice") << "a|||100|10" << ""
            << QStringList{"適格請求書", "No. 000007", "取引日 2026年12月11日", "発行日 2026年12月13日",
                           "山田太郎　様", "登録番号 T1234567890123", "1/1\n"}
            << QStringList{};
    }
    void pageText() {
        QFETCH(QString, lines);
        QFETCH(QString, change);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // Each row starts from the same Invoice and changes only what its change column names.
        DeliveryNote note = Invoice(Lines(lines));
        if (change == "inclusive")
            note.prices = PriceMode::Inclusive;
        if (change == "company") {
            note.recipient.name = "株式会社ソラノ物産";
            note.honorific = CompanyHonorific;
        }
        if (change == "nameless") {
            note.type = NoteType::DeliveryNote;
            note.recipient.name.clear();
        }
        const QString page = Print(note)->all();
        for (const QString& wanted : present)
            QVERIFY2(page.contains(wanted), qPrintable(wanted + " in\n" + page));
        for (const QString& unwanted : absent)
            QVERIFY2(!page.contains(unwanted), qPrintable(unwanted + " in\n" + page));
    }

    // A long name and address, 10-digit amounts and 60 rows: every text stays inside the
    // paper's margins and clear of every other, and every page carries the title, the
    // number, the recipient and "n/m".
    void pagesKeepTheirPlaces() {
        QString rows;
        // Sixty long item names, with quantities 1 to 3 at 99,999,999 each and rates alternating
        // between 10 and 8, push the note onto at least three pages.
        for (int i = 0; i < 60; ++i)
            rows += QStringLiteral("贈答用の特選果物詰め合わせ（化粧箱入り・のし紙付き）第%1号|%2|99,999,999||%3;")
                        .arg(i + 1).arg(i % 3 + 1).arg(i % 2 ? 8 : 10);
        DeliveryNote note = Invoice(Lines(rows));
        note.recipient.name = "株式会社ソラノ物産ホールディングス東日本流通センター第二倉庫管理部";
        note.recipient.address = "北海道札幌市中央区北一条西二丁目三番地四号札幌グランドビルディング二十三階南側";
        note.honorific = CompanyHonorific;
        note.seller.name = "ソラノ商店 株式会社 贈答品・果物・お菓子の専門店 本店";
        const std::unique_ptr<PrintedNote> printed = Print(note);
        const int pages = printed->pages.size();
        QVERIFY(pages >= 3);
        const QString title = NoteTitle(note);
        for (int page = 0; page < pages; ++page) {
            const QString& text = printed->pages[page];
            QVERIFY2(text.contains(title) && text.contains("No. 000007") &&
                         text.contains(QStringLiteral("%1/%2\n").arg(page + 1).arg(pages)),
                     qPrintable(QStringLiteral("page %1:\n%2").arg(page + 1).arg(text)));
            // Only the first eight characters of the long recipient name are looked for on each
            // page, so the check holds however the rest is laid out.
            QVERIFY2(text.contains(note.recipient.name.left(8)), qPrintable(QStringLiteral("page %1").arg(page + 1)));
        }
        // Widths are measured with the same font at 1,200 dpi, in millimetres, to build a box for
        // each text.
        const LabelBuff measure(PrintFontName(0), 1200);
        struct Box {
            int page;
            double left, top, right, bottom;
            QString text;
        };
        QList<Box> boxes;
        for (const RecordingSurface::PlacedText& t : printed->surface.texts) {
            const double width = measure.measure(t.fontSize, t.text).widthMm;
            // A box runs from x to x plus the measured width, and from y down by the font size in
            // points times 0.3528 mm per point.
            boxes.append({t.page, t.xMm, t.yMm, t.xMm + width, t.yMm + t.fontSize * 0.3528, t.text});
            // A4 is 210 × 297 mm, so texts must stay at least 15 mm from each side (with 0.1 mm of
            // slack) and end above 287 mm; no text may be smaller than 6 points.
            QVERIFY2(t.xMm >= 14.9 && t.xMm + width <= 195.1 && t.yMm + t.fontSize * 0.3528 < 287,
                     qPrintable(QStringLiteral("%1 at %2..%3").arg(t.text).arg(t.xMm).arg(t.xMm + width)));
            QVERIFY2(t.fontSize >= 6, qPrintable(t.text));
        }
        for (qsizetype i = 0; i < boxes.size(); ++i)
            for (qsizetype j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                // Two boxes on the same page count as overlapping only if they intersect by more
                // than 0.05 mm on both axes, so texts that merely touch pass.
                const bool overlap = a.page == b.page && a.left < b.right - 0.05 && b.left < a.right - 0.05 &&
                                     a.top < b.bottom - 0.05 && b.top < a.bottom - 0.05;
                QVERIFY2(!overlap, qPrintable(a.text + " over " + b.text));
            }
        // The sums add up to what is printed: the total is the printed rows plus the tax.
        const NoteSums sums = SumNote(note);
        // SumNote(note) uses the note's own settings, and its total, formatted and followed by 円,
        // must appear somewhere on the pages.
        QVERIFY(printed->all().contains(YenText(sums.total) + "円"));
    }

    void registrationNumbers_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        // Only a capital T followed by thirteen ASCII digits is valid. The checker, its message
        // and the title must all agree, and an invalid number turns the title into a plain 請求書.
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

    // A qualified invoice names its issuer and its recipient, or it is not issued; the
    // settings take no registration number without a name, and take one typed full-width.
    void qualifiedInvoices() {
        // Normalising, unlike checking, accepts full-width characters, a lower-case t, surrounding
        // spaces and hyphens, and gives the plain form.
        QCOMPARE(NormalRegistrationNumber("Ｔ１２３４５６７８９０１２３"), QStringLiteral("T1234567890123"));
        QCOMPARE(NormalRegistrationNumber(" t1234-5678-90123 "), QStringLiteral("T1234567890123"));
        DeliveryNote note = Invoice(Lines("a|||100|10"));
        QVERIFY(QualifiedInvoiceProblem(note).isEmpty());
        // Without a recipient name the message names only the recipient; once the seller's name is
        // gone too, it names both.
        note.recipient.name.clear();
        QCOMPARE(QualifiedInvoiceProblem(note), QStringLiteral("適格請求書には宛名（お客様の名前）が必要です。"));
        note.seller.name.clear();
        QVERIFY(QualifiedInvoiceProblem(note).contains(QStringLiteral("発行元の名前（発行元の設定）と宛名")));
        note.type = NoteType::DeliveryNote; // not an invoice: nothing required
        QVERIFY(QualifiedInvoiceProblem(note).isEmpty());
        note.type = NoteType::Invoice;
        note.seller.registrationNumber.clear(); // a plain 請求書
        QVERIFY(QualifiedInvoiceProblem(note).isEmpty());
        // A registration number without the seller's name is a settings problem, and adding the
        // name clears it.
        Seller seller;
        seller.registrationNumber = "T1234567890123";
        QVERIFY(SellerProblem(seller).contains(QStringLiteral("発行元の名前")));
        seller.name = "ソラノ商店";
        QVERIFY(SellerProblem(seller).isEmpty());
        // Names containing 株式会社, (株), ㈱, 有限会社 or 商店 count as companies; personal names do not.
        for (const QString& name : {QStringLiteral("株式会社ソラノ"), QStringLiteral("(株)ソラノ"), QStringLiteral("㈱ソラノ"),
                                    QStringLiteral("ソラノ有限会社"), QStringLiteral("ソラノ商店")})
            QVERIFY2(LooksLikeCompany(name), qPrintable(name));
        for (const QString& name : {QStringLiteral("山田太郎"), QStringLiteral("阿部花子")})
            QVERIFY2(!LooksLikeCompany(name), qPrintable(name));
    }

    // The gift rows come only with the "kv_gift.sys" written together with "fromSR.sys": after
    // a later standard slip's hand-off, the old gift file stays but its rows are not read.
    void handoffFromSorano() {
        QTemporaryDir data;
        SlipRecord gift;
        FillGiftSlip(gift);
        // The gift slip's hand-off carries the reception date, the two address lines joined into
        // one, the name, and both gift rows with price and amount.
        QVERIFY(WriteDeliveryNoteHandoff(gift, data.path()));
        std::optional<NoteHandoff> handoff = ReadNoteHandoff(data.path());
        QVERIFY(handoff);
        QCOMPARE(handoff->date, QDate(2026, 12, 11));
        QCOMPARE(handoff->recipient.address, QStringLiteral("東京都千代田区丸の内1-1"));
        QCOMPARE(handoff->recipient.name, QStringLiteral("山田太郎"));
        QCOMPARE(handoff->lines.size(), 2);
        QCOMPARE(handoff->lines[0].item, QStringLiteral("りんご"));
        QCOMPARE(handoff->lines[0].unitPrice, QStringLiteral("500"));
        QCOMPARE(handoff->lines[0].amount, 1000);

        // Pauses 20 ms so the second hand-off is not written in the same moment as the first.
        QTest::qWait(20);
        SlipRecord standard;
        standard.setField(Name(Recipient), "佐藤花子");
        QVERIFY(WriteDeliveryNoteHandoff(standard, data.path()));
        // The earlier kv_gift.sys is still on disk, yet the new hand-off comes with no rows.
        QVERIFY(QFile::exists(data.filePath("kv_gift.sys")));
        handoff = ReadNoteHandoff(data.path());
        QCOMPARE(handoff->recipient.name, QStringLiteral("佐藤花子"));
        QVERIFY(handoff->lines.isEmpty());
        // A folder without hand-off files gives no hand-off at all.
        QVERIFY(!ReadNoteHandoff(data.filePath("none")));
    }

    // The gift table's 送料 comes as a row at the standard rate, whatever the shop's usual
    // rate, and the document's total then matches the slip's; a difference left over is said.
    // Cells and a date that cannot be read are warnings naming their place.
    void handoffCharges() {
        QTemporaryDir data;
        SlipRecord gift;
        FillGiftSlip(gift);
        // These are the slip's own totals: 1,300 of goods, 110 of tax, 1,000 of 送料 and 2,504 in
        // all.
        gift.setField(GiftSubtotal, "1300");
        gift.setField(GiftTax, "110");
        gift.setField(GiftCarriage, "1,000");
        gift.setField(GiftTotal, "2,504");
        QVERIFY(WriteDeliveryNoteHandoff(gift, data.path()));
        NoteStore store(Today);
        QVERIFY(store.open(data.filePath("kivana.sqlite")));
        // りんご is remembered at 8 % and the shop's default is set to the reduced rate, so both
        // goods rows come out at 8 %, while 送料 must still take the standard rate.
        QVERIFY(store.setRate("りんご", 8));
        NoteSettings settings;
        settings.seller.defaultTaxRate = ReducedTaxRate;
        std::optional<NoteHandoff> handoff = ReadNoteHandoff(data.path());
        QVERIFY(handoff && handoff->warnings.isEmpty());
        DeliveryNote note = DraftNote(*handoff, settings, store, NoteType::Invoice, Today.today());
        QCOMPARE(note.lines.size(), 3);
        QCOMPARE(note.lines[2].item, QStringLiteral("送料"));
        QCOMPARE(note.lines[2].amount, 1000);
        QCOMPARE(note.lines[2].taxRate, StandardTaxRate);
        QCOMPARE(SumNote(note).total, 2504); // 1,300 of goods at the shop's 8 %, 1,000 of 送料 at 10 %
        // 1,300 × 8 % = 104 and 1,000 × 10 % = 100, so 1,300 + 104 + 1,000 + 100 = 2,504; this
        // equals the slip's total, so there is no remark.
        QVERIFY(SlipTotalRemark(*handoff, note).isEmpty());
        QVERIFY(Print(note)->all().contains("送料\n"));

        gift.setField(GiftCell(1, 3), "3OO"); // letters O typed for zeros
        // The slip's total moves to 2,410 and its month to 13, so the hand-off carries a date
        // warning and then a cell warning, in that order.
        gift.setField(GiftTotal, "2,410");
        gift.setField(ReceptionMonth, "13");
        QTest::qWait(20);
        QVERIFY(WriteDeliveryNoteHandoff(gift, data.path()));
        handoff = ReadNoteHandoff(data.path());
        QCOMPARE(handoff->warnings, (QStringList{QStringLiteral("fromSR.sys: 受付日「26/13/11」を日付として読めません。"),
                                                 QStringLiteral("kv_gift.sys 2行目: 金額「3OO」を読めません。")}));
        note = DraftNote(*handoff, settings, store, NoteType::Invoice, Today.today());
        QVERIFY(!note.date.isValid()); // not today
        // The document still totals 2,504, so the remark gives the slip's 2,410 and the 94 yen
        // between them.
        QCOMPARE(SlipTotalRemark(*handoff, note),
                 QStringLiteral("送り状の合計 2,410円 と書類の合計 2,504円 は 94円 違います。"));
    }

    // The item-rate memory outlives the program; documents are numbered in turn and reopen
    // exactly as they were issued.
    void store() {
        QTemporaryDir data;
        DeliveryNote issued;
        {
            NoteStore store(Today);
            // Rates are kept per item name: a second setRate for りんご with 5 is refused and 8
            // stays, as rateFor shows after reopening.
            QVERIFY2(store.open(data.filePath("kivana.sqlite")), qPrintable(store.error()));
            QVERIFY(store.setRate("りんご", 8));
            QVERIFY(!store.setRate("りんご", 5));
            DeliveryNote note;
            note.type = NoteType::Invoice;
            note.date = QDate(2026, 12, 11);
            note.recipient.name = "山田,太郎";
            note.lines = {Line("りんご", 1000, 10), Line("箱", 300, 10)};
            // applyRates fills in remembered rates and gives other items the default passed in, so
            // 箱 gets 10.
            store.applyRates(note.lines, StandardTaxRate);
            QCOMPARE(note.lines[0].taxRate, 8);
            QCOMPARE(note.lines[1].taxRate, 10);
            // Issuing the same note twice makes two documents, numbered 1 and 2 in turn.
            issued = *store.issue(note).note;
            QCOMPARE(issued.number, 1);
            QCOMPARE(store.issue(note).note->number, 2);
        }
        // A second store on the same SQLite file, opened after the first is gone, finds the rate
        // and the issued document exactly, comma in the name included.
        NoteStore again(Today);
        QVERIFY(again.open(data.filePath("kivana.sqlite")));
        QCOMPARE(again.rateFor("りんご"), std::optional<int>(8));
        QCOMPARE(again.document(1), std::optional<DeliveryNote>(issued));
        QCOMPARE(again.issued().size(), 2);
        // 1,000 at 8 % and 300 at 10 % total 1,410.
        QCOMPARE(again.issued()[1].total, 1410);
        // The issue date is stamped from the fixed clock, although the note left it unset.
        QCOMPARE(again.document(1)->issuedOn, Today.today());
        // JSON with an unknown type, or text that is not JSON, gives no note.
        QVERIFY(!NoteFromJson("{\"type\": 7}"));
        QVERIFY(!NoteFromJson("not json"));
    }

    // The window shows the slip's rows with their remembered rates; a rate chosen in it is
    // remembered; the PDF issues a number, and a reopened document prints again unchanged.
    void window() {
        GiftNoteWindow fixture;
        QTemporaryDir& data = fixture.data;
        NoteStore& store = fixture.store;
        ScriptedDialogs& dialogs = fixture.dialogs;
        DeliveryNoteWindow& window = fixture.window;
        // The title and the first two rows come from the hand-off the fixture wrote.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Kivana[Pipitworksアプリ]"));
        QCOMPARE(window.rows()->item(0, 0)->text(), QStringLiteral("りんご"));
        QCOMPARE(window.rows()->item(1, 0)->text(), QStringLiteral("箱"));
        // A rate set on a row is written to the store at once.
        window.setRowRate(0, 8);
        QCOMPARE(store.rateFor("りんご"), std::optional<int>(8));
        // Index 1 selects the invoice type here; with りんご now at 8 %, the sums read 1,410.
        window.typeBox()->setCurrentIndex(1);
        QVERIFY(window.sumsLabel()->text().contains(QStringLiteral("合計 1,410円")));

        // deliver writes the PDF and registers the document; the lines below check when a new
        // number is taken and when the document on show is reused.
        QVERIFY(window.deliver(data.filePath("first.pdf")));
        QCOMPARE(store.issued().size(), 1);
        QVERIFY(window.deliver(data.filePath("again.pdf"))); // unchanged: the same document
        QCOMPARE(store.issued().size(), 1);
        window.rows()->item(1, 5)->setText("400"); // a change makes a new document
        QVERIFY(window.deliver(data.filePath("second.pdf")));
        QCOMPARE(store.issued().size(), 2);
        // Reopening document 1 and delivering it again adds nothing to the register, and its PDF
        // text matches the first print word for word.
        window.showIssued(*store.document(1));
        QVERIFY(window.deliver(data.filePath("reprint.pdf")));
        QCOMPARE(store.issued().size(), 2);
        QCOMPARE(PdfText(data.filePath("reprint.pdf")), PdfText(data.filePath("first.pdf")));
        QVERIFY(PdfText(data.filePath("second.pdf")).contains("No. 000002"));

        // A number of the user's own, when it is free.
        window.loadHandoff();
        // After the hand-off is reloaded, a free number typed into the box is used as it is, and
        // the first entry of issued() is then document 41.
        window.numberBox()->setValue(41);
        QVERIFY(window.deliver(data.filePath("own-number.pdf")));
        QCOMPARE(store.issued().first().number, 41);
        QVERIFY(PdfText(data.filePath("own-number.pdf")).contains("No. 000041"));

        NoteSettings wrong = ReadNoteSettings(data.path());
        // A four-character registration number is refused by applySettings, which shows exactly
        // one message.
        wrong.seller.registrationNumber = "T123";
        QVERIFY(!window.applySettings(wrong));
        QCOMPARE(dialogs.shown.size(), 1);
    }

    // The window keeps money right as the user types: a quantity changed or cleared makes the
    // amount again, what cannot be read is red and keeps the note from being issued, numbers
    // only go forward unless a free one is confirmed, and a qualified invoice needs its names.
    void windowMoneyAndNumbers() {
        GiftNoteWindow fixture;
        QTemporaryDir& data = fixture.data;
        NoteStore& store = fixture.store;
        ScriptedDialogs& dialogs = fixture.dialogs;
        DeliveryNoteWindow& window = fixture.window;
        QTableWidget* rows = window.rows();
        // Column 1 is the quantity, 3 the price and 5 the amount. A quantity of 0 gives an amount
        // of 0, leaving 箱's 300 + 30 tax = 330.
        rows->item(0, 1)->setText("0");
        QCOMPARE(rows->item(0, 5)->text(), QStringLiteral("0"));
        QVERIFY(window.sumsLabel()->text().contains(QStringLiteral("合計 330円")));
        // Clearing the quantity clears the amount instead of keeping the old one.
        rows->item(0, 1)->setText("");
        QCOMPARE(rows->item(0, 5)->text(), QString());
        // 1.5 × 333 = 499.5, which is 499 under the starting rounding and 500 once half up is
        // chosen in the rounding box.
        rows->item(0, 1)->setText("1.5");
        rows->item(0, 3)->setText("333");
        QCOMPARE(rows->item(0, 5)->text(), QStringLiteral("499"));
        window.roundingBox()->setCurrentIndex(window.roundingBox()->findData(int(TaxRounding::HalfUp)));
        QCOMPARE(rows->item(0, 5)->text(), QStringLiteral("500"));
        rows->item(2, 5)->setText("▲100"); // a nameless row counts
        // 500 + 300 − 100 = 700, with 70 of tax, for a total of 770.
        QVERIFY2(window.sumsLabel()->text().contains(QStringLiteral("合計 770円")), qPrintable(window.sumsLabel()->text()));
        // An unreadable amount marks row index 1 and blocks delivery, and the message calls it row
        // 2, counting from one.
        rows->item(1, 5)->setText("3OO");
        QVERIFY(window.rowMarked(1));
        QVERIFY(!window.deliver(data.filePath("refused.pdf")));
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("2 行目")));
        // Correcting the cell removes the mark.
        rows->item(1, 5)->setText("300");
        QVERIFY(!window.rowMarked(1));

        // The company's name offers 御中; a qualified invoice without a name is refused.
        window.typeBox()->setCurrentIndex(1);
        window.nameField()->clear();
        // A company-style name typed through the input method switches the honorific to 御中.
        Type(window.nameField(), QStringLiteral("株式会社ソラノ"));
        QCOMPARE(window.honorificBox()->currentText(), QStringLiteral("御中"));
        window.nameField()->clear();
        // A lone space counts as no name, so the qualified invoice is refused with a message about
        // the recipient.
        QTest::keyClicks(window.nameField(), " ");
        QVERIFY(!window.deliver(data.filePath("nameless.pdf")));
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("宛名")));
        Type(window.nameField(), QStringLiteral("山田太郎"));
        QVERIFY(window.deliver(data.filePath("1.pdf")));
        // The first document issued in this fixture's store is number 1.
        QCOMPARE(store.issued().first().number, 1);

        // Forward; a free number below the last only when confirmed; a used one never.
        window.loadHandoff();
        // Numbers may jump forward freely, so 50 is issued without a question.
        window.numberBox()->setValue(50);
        QVERIFY(window.deliver(data.filePath("50.pdf")));
        window.loadHandoff();
        window.numberBox()->setValue(10);
        // Going back to 10, below the last issued 50, asks first: answering No refuses, and Yes
        // issues it.
        dialogs.answers = {MessageAnswer::No};
        QVERIFY(!window.deliver(data.filePath("10.pdf")));
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("No. 000010 は最後に発行した No. 000050")));
        dialogs.answers = {MessageAnswer::Yes};
        QVERIFY(window.deliver(data.filePath("10.pdf")));
        window.loadHandoff();
        // 50 is already issued, so it is refused without asking; the register then holds 1, 50 and
        // 10.
        window.numberBox()->setValue(50);
        QVERIFY(!window.deliver(data.filePath("again50.pdf")));
        QVERIFY(dialogs.shown.last().text.contains(QStringLiteral("No. 000050 は発行済み")));
        QCOMPARE(store.count({}), 3);

        // A reopened document shows its own seller and settings, not today's.
        NoteSettings changed = ReadNoteSettings(data.path());
        // The new settings change the seller's name and the rounding.
        changed.seller.name = "ソラノ商店 二号店";
        changed.rounding = TaxRounding::Up;
        QVERIFY(window.applySettings(changed));
        window.showIssued(*store.document(1));
        // Document 1 reopens with the seller name it was issued under and with the half-up
        // rounding chosen before it was issued.
        QVERIFY(window.sellerLabel()->text().startsWith(QStringLiteral("ソラノ商店\n")));
        QCOMPARE(window.roundingBox()->currentData().toInt(), int(TaxRounding::HalfUp));
        QCOMPARE(ReadNoteSettings(data.path()).rounding, TaxRounding::HalfUp); // shown, not stored
    }

    // The register finds every issued document by number, customer, transaction date and
    // total, and `kivana --list` prints what it finds.
    void registerOfDocuments() {
        QTemporaryDir home;
        // The database is made under share/Sorano in this home, where the kivana runs below find
        // it.
        const QString data = home.path() + "/share/Sorano";
        QDir().mkpath(data);
        {
            NoteStore store(Today);
            QVERIFY(store.open(data + "/kivana.sqlite"));
            const QList<std::tuple<QString, QString, QDate, qint64>> documents = {
                {"山田太郎", "東京都千代田区丸の内1-1", QDate(2025, 9, 30), 1000},
                {"やまだ花子", "大阪府大阪市北区梅田１－２", QDate(2025, 10, 1), 5000},
                {"株式会社ソラノ物産", "東京都渋谷区道玄坂1-2-3", QDate(2025, 10, 31), 120000},
                {"佐藤一郎", "北海道札幌市中央区北1条西2丁目", QDate(2025, 11, 1), -478}};
            // Numbers are left at 0, so the store assigns 1 to 250 in order. The first 246 are old
            // documents of 50,000 each, dated 2024-01-01, with numbered names; 247 to 250 are the
            // four listed above.
            for (int i = 0; i < 250; ++i) { // more than a window's worth of older documents
                const auto& [name, address, date, amount] = documents[std::max(0, i - 246)];
                // Inclusive prices make each document's total equal its single row's amount:
                // 1,000, 5,000, 120,000 and −478.
                DeliveryNote note = Invoice({Line("品", i < 246 ? 50000 : amount, 10)});
                note.prices = PriceMode::Inclusive;
                note.number = 0;
                note.recipient.name = i < 246 ? QStringLiteral("過去のお客様%1").arg(i) : name;
                note.recipient.address = address;
                note.date = i < 246 ? QDate(2024, 1, 1) : date;
                QVERIFY(store.issue(note).note);
            }
            const auto numbers = [&](const std::function<void(NoteStore::Search&)>& ask) {
                NoteStore::Search search;
                ask(search);
                QList<int> found;
                for (const NoteStore::Issued& issued : store.find(search))
                    found << issued.number;
                return found;
            };
            QCOMPARE(store.count({}), 250);
            // A search by number finds exactly document 3.
            QCOMPARE(numbers([](NoteStore::Search& s) { s.number = 3; }), QList<int>{3});
            // Katakana ヤマダ finds hiragana やまだ花子 (248) but not kanji 山田太郎 (247).
            QCOMPARE(numbers([](NoteStore::Search& s) { s.customer = QStringLiteral("ヤマダ"); }), QList<int>{248});
            // Every space-separated word must match, and full-width １ matches the 1 in the
            // address, leaving only 佐藤一郎 in 札幌 (250).
            QCOMPARE(numbers([](NoteStore::Search& s) { s.customer = QStringLiteral("札幌 北１条"); }), QList<int>{250});
            // % is taken literally; as a wildcard it would match names such as 過去のお客様100.
            QCOMPARE(numbers([](NoteStore::Search& s) { s.customer = "100%"; }), QList<int>{});
            // Both ends of the date range are included, and results come highest number first.
            QCOMPARE(numbers([](NoteStore::Search& s) { s.from = QDate(2025, 10, 1); s.to = QDate(2025, 10, 31); }), (QList<int>{249, 248}));
            // Totals from 1,000 to 5,000 inclusive give 248 and 247; the old documents of 50,000
            // fall outside.
            QCOMPARE(numbers([](NoteStore::Search& s) { s.minTotal = 1000; s.maxTotal = 5000; }), (QList<int>{248, 247}));
            // A maximum of 0 leaves only the −478 document.
            QCOMPARE(numbers([](NoteStore::Search& s) { s.maxTotal = 0; }), QList<int>{250});
            QCOMPARE(store.document(1)->recipient.name, QStringLiteral("過去のお客様0")); // the oldest reopens

            NoteRegisterDialog dialog(store, Today.today());
            // The dialog opens listing all 250 documents.
            QCOMPARE(dialog.table()->rowCount(), 250);
            dialog.customerField()->setText(QStringLiteral("ソラノ"));
            dialog.search();
            QCOMPARE(dialog.table()->rowCount(), 1);
            // With a single match, that row is the chosen one: 249.
            QCOMPARE(dialog.chosen(), std::optional<int>(249));
            dialog.minField()->setText(QStringLiteral("十万"));
            dialog.search();
            // An unreadable amount in a search field is reported in the count label.
            QVERIFY(dialog.countLabel()->text().contains(QStringLiteral("金額「十万」を読めません")));
        }
        // The command line lists each match as number, ISO date, title, name and total, separated
        // by tabs.
        ProgramRun run = RunProgram(KIVANA, {"--list", "--from", "2025-10-01", "--customer", "ソラノ"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("249\t2025-10-31\t適格請求書\t株式会社ソラノ物産\t120000\n"));
        run = RunProgram(KIVANA, {"--list", "--max", "0"}, home.path());
        QCOMPARE(run.out, QStringLiteral("250\t2025-11-01\t適格請求書\t佐藤一郎\t-478\n"));
        // --min accepts a grouped 1,000, and with --to 2025-09-30 only document 247 remains.
        run = RunProgram(KIVANA, {"--list", "--min", "1,000", "--max", "1000", "--to", "2025-09-30"}, home.path());
        QCOMPARE(run.out, QStringLiteral("247\t2025-09-30\t適格請求書\t山田太郎\t1000\n"));
        run = RunProgram(KIVANA, {"--list", "--from", "2025/10/01"}, home.path());
        // Dates on the command line must be written YYYY-MM-DD; any other form exits with 2 and
        // says so.
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("YYYY-MM-DD"));
    }

    // The command line's checks: a stray argument, a bad --rate after a good one (nothing
    // kept), a date that cannot be read, a qualified invoice without a recipient's name;
    // prices with the tax inside and the honorific chosen.
    void commandLineChecks() {
        QTemporaryDir home;
        const QString data = home.path() + "/share/Sorano";
        QDir().mkpath(data);
        SlipRecord gift;
        FillGiftSlip(gift);
        QVERIFY(WriteDeliveryNoteHandoff(gift, data));
        WriteSeller(data);
        const QString pdf = home.filePath("out.pdf");
        // An argument the command line does not know exits with 2 and is named in the error.
        ProgramRun run = RunProgram(KIVANA, {"--pdf", pdf, "extra"}, home.path());
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("extra"));
        // 箱=5 is refused after りんご=8 was accepted; the run exits 2, and the store shows that
        // neither rate was kept.
        run = RunProgram(KIVANA, {"--pdf", pdf, "--rate", "りんご=8", "--rate", "箱=5"}, home.path());
        QCOMPARE(run.exitCode, 2);
        {
            NoteStore store(Today);
            QVERIFY(store.open(data + "/kivana.sqlite"));
            QCOMPARE(store.rateFor("りんご"), std::optional<int>()); // the good one was not kept either
        }
        // With inclusive prices and りんご at 8 %, 1,000 × 8 / 108 = 74.07…, printed as 74, and the
        // total is the rows' 1,300.
        run = RunProgram(KIVANA, {"--pdf", pdf, "--type", "seikyu", "--prices", "inclusive", "--honorific", "御中",
                                  "--rate", "りんご=8"}, home.path());
        QCOMPARE(run.exitCode, 0);
        const QString text = PdfText(pdf).simplified();
        for (const QString& wanted : {QStringLiteral("山田太郎 御中"), QStringLiteral("8%対象（税込） 1,000円 内消費税 74円"),
                                      QStringLiteral("合計（税込） 1,300円"), QStringLiteral("取引日 2026年12月11日")})
            QVERIFY2(text.contains(wanted), qPrintable(wanted + " in " + text));

        SlipRecord nameless;
        // A slip with a readable 令和 date but no recipient name exits 1 as a qualified invoice,
        // naming the missing 宛名.
        nameless.setField(ReceptionYear, "R7");
        nameless.setField(ReceptionMonth, "10");
        nameless.setField(ReceptionDay, "01");
        QTest::qWait(20);
        QVERIFY(WriteDeliveryNoteHandoff(nameless, data));
        run = RunProgram(KIVANA, {"--pdf", pdf, "--type", "seikyu"}, home.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QStringLiteral("適格請求書には宛名")), qPrintable(run.err));
        // A full-width month 13 cannot form a date, so delivery exits 1 and points to --date; with
        // --date it succeeds as No. 000002, since the failed runs issued nothing.
        nameless.setField(ReceptionMonth, "１３");
        nameless.setField(Name(Recipient), "佐藤花子");
        QTest::qWait(20);
        QVERIFY(WriteDeliveryNoteHandoff(nameless, data));
        run = RunProgram(KIVANA, {"--pdf", pdf}, home.path());
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("--date"), qPrintable(run.err));
        run = RunProgram(KIVANA, {"--pdf", pdf, "--date", "2025-10-01"}, home.path());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("No. 000002\n"));
        QVERIFY(PdfText(pdf).contains(QStringLiteral("取引日 2025年10月1日")));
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
        // HomeEnvironment points the program at this temporary home, so it reads the hand-off and
        // seller written above.
        kivana.setProcessEnvironment(HomeEnvironment(home.path()));
        const QString pdf = home.filePath("invoice.pdf");
        kivana.start(KIVANA, {"--pdf", pdf, "--type", "seikyu", "--rate", "りんご=8"});
        QVERIFY(kivana.waitForFinished(60000));
        QCOMPARE(kivana.exitCode(), 0);
        // On success the program prints the new document's number on standard output.
        QCOMPARE(kivana.readAllStandardOutput(), QByteArray("No. 000001\n"));
        QProcess info;
        info.start("pdfinfo", {pdf});
        QVERIFY(info.waitForFinished());
        // pdfinfo reports the page size, and the text "(A4)" must appear in it.
        QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains("(A4)"));
        const QString text = PdfText(pdf).simplified();
        // The ※ after りんご marks the row at 8 %; the sums are 1,000 → 80 and 300 → 30, 1,410 in
        // all.
        for (const QString& wanted : {QStringLiteral("適格請求書"), QStringLiteral("登録番号 T1234567890123"),
                                      QStringLiteral("8%対象 1,000円 消費税 80円"),
                                      QStringLiteral("10%対象 300円 消費税 30円"),
                                      QStringLiteral("合計 1,410円"), QStringLiteral("りんご ※")})
            QVERIFY2(text.contains(wanted), qPrintable(wanted + " in " + text));

        QTest::qWait(20);
        SlipRecord standard;
        standard.setField(Name(Recipient), "佐藤花子");
        // After a standard slip's hand-off, the note names 佐藤花子 and carries none of the gift rows.
        QVERIFY(WriteDeliveryNoteHandoff(standard, data));
        kivana.start(KIVANA, {"--pdf", home.filePath("note.pdf")});
        QVERIFY(kivana.waitForFinished(60000));
        QCOMPARE(kivana.exitCode(), 0);
        const QString note = PdfText(home.filePath("note.pdf"));
        QVERIFY(note.contains(QStringLiteral("佐藤花子")));
        QVERIFY(!note.contains(QStringLiteral("りんご")));
        // A rate of 5 is refused with exit code 2.
        kivana.start(KIVANA, {"--pdf", home.filePath("x.pdf"), "--rate", "りんご=5"});
        QVERIFY(kivana.waitForFinished(60000));
        QCOMPARE(kivana.exitCode(), 2);
    }
};

// QTEST_MAIN builds a full application, which the window and dialog tests need for their widgets.
QTEST_MAIN(KivanaTest)
#include "tst_kivana.moc"
