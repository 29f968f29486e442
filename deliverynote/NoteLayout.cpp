#include "deliverynote/NoteLayout.h"

#include "deliverynote/DeliveryNote.h"
#include "print/LabelBuff.h"
#include "print/PrintSurface.h"

namespace sorano {

namespace {

constexpr int A4Paper = 9;
constexpr double Left = 15;
constexpr double Right = 195;
constexpr double RowHeight = 7;
constexpr int RowsOnFirstPage = 18;
constexpr int RowsOnLaterPages = 30;

// Column edges of the table, in millimetres from the left.
constexpr double QuantityRight = 118;
constexpr double UnitLeft = 120;
constexpr double PriceRight = 150;
constexpr double RateLeft = 153;

class Writer {
public:
    Writer(PrintSurface& surface, const LabelBuff& measure) : surface_(surface), measure_(measure) {}

    void text(double x, double y, double points, const QString& text) {
        surface_.setFontSize(points);
        surface_.printText(x, y, text);
    }
    void rightAligned(double right, double y, double points, const QString& text) {
        this->text(right - measure_.measure(points, text).widthMm, y, points, text);
    }
    void centred(double y, double points, const QString& text) {
        this->text((Left + Right - measure_.measure(points, text).widthMm) / 2, y, points, text);
    }
    void line(double x1, double y1, double x2, double y2) { surface_.drawLine(x1, y1, x2, y2); }

private:
    PrintSurface& surface_;
    const LabelBuff& measure_;
};

QString Yen(qint64 amount) { return YenText(amount) + QStringLiteral("円"); }

double TableHeader(Writer& w, double y) {
    w.line(Left, y, Right, y);
    w.text(Left + 1, y + 1.5, 9, QStringLiteral("品名"));
    w.rightAligned(QuantityRight, y + 1.5, 9, QStringLiteral("数量"));
    w.text(UnitLeft, y + 1.5, 9, QStringLiteral("単位"));
    w.rightAligned(PriceRight, y + 1.5, 9, QStringLiteral("単価"));
    w.text(RateLeft, y + 1.5, 9, QStringLiteral("税率"));
    w.rightAligned(Right - 1, y + 1.5, 9, QStringLiteral("金額"));
    w.line(Left, y + RowHeight, Right, y + RowHeight);
    return y + RowHeight;
}

} // namespace

void PrintDeliveryNote(const DeliveryNote& note, PrintSurface& surface, const LabelBuff& measure) {
    surface.setPaperNumber(A4Paper);
    surface.setFontName(measure.fontName());
    Writer w(surface, measure);
    const NoteSums sums = SumNote(note.lines, note.rounding);
    const bool invoice = note.type != NoteType::DeliveryNote;

    w.centred(15, 20, NoteTitle(note));
    if (note.number > 0)
        w.rightAligned(Right, 30, 10, NoteNumberText(note.number));
    if (note.date.isValid())
        w.rightAligned(Right, 35, 10, QStringLiteral("%1年%2月%3日")
                                          .arg(note.date.year()).arg(note.date.month()).arg(note.date.day()));

    // The recipient, on the left.
    double y = 32;
    if (!note.recipient.postalCode.isEmpty())
        w.text(Left, y, 10, QStringLiteral("〒") + note.recipient.postalCode);
    w.text(Left, y + 5, 10, note.recipient.address);
    w.text(Left, y + 12, 14, note.recipient.name + QStringLiteral("　様"));
    w.line(Left, y + 19, 100, y + 19);
    if (!note.recipient.phone.isEmpty())
        w.text(Left, y + 21, 9, QStringLiteral("TEL ") + note.recipient.phone);

    // The seller, on the right.
    const Seller& s = note.seller;
    y = 44;
    w.text(120, y, 12, s.name);
    if (!s.postalCode.isEmpty())
        w.text(120, y + 6, 9, QStringLiteral("〒") + s.postalCode);
    w.text(120, y + 10.5, 9, s.address);
    if (!s.phone.isEmpty())
        w.text(120, y + 15, 9, QStringLiteral("TEL ") + s.phone);
    if (invoice && IsRegistrationNumber(s.registrationNumber))
        w.text(120, y + 19.5, 9, QStringLiteral("登録番号 ") + s.registrationNumber);

    y = 72;
    w.text(Left, y, 10, invoice ? QStringLiteral("下記のとおりご請求申し上げます。")
                                : QStringLiteral("下記のとおり納品いたします。"));
    w.text(Left, y + 7, 12, QStringLiteral("合計金額（税込）"));
    w.rightAligned(100, y + 6, 16, QStringLiteral("¥") + YenText(sums.total) + QStringLiteral("-"));
    w.line(Left, y + 14, 100, y + 14);

    // The rows.
    y = TableHeader(w, 92);
    int onPage = 0;
    int pageRows = RowsOnFirstPage;
    bool reduced = false;
    for (const NoteLine& line : note.lines) {
        if (line.item.isEmpty() && line.amount == 0)
            continue;
        if (onPage == pageRows) {
            surface.newPage();
            y = TableHeader(w, 15);
            onPage = 0;
            pageRows = RowsOnLaterPages;
        }
        const bool isReduced = line.taxRate == ReducedTaxRate;
        reduced |= isReduced;
        w.text(Left + 1, y + 1.5, 10, line.item + (isReduced ? QStringLiteral(" ※") : QString()));
        w.rightAligned(QuantityRight, y + 1.5, 10, line.quantity);
        w.text(UnitLeft, y + 1.5, 10, line.unit);
        if (line.unitPrice != 0)
            w.rightAligned(PriceRight, y + 1.5, 10, YenText(line.unitPrice));
        w.text(RateLeft, y + 1.5, 10, QStringLiteral("%1%").arg(line.taxRate));
        w.rightAligned(Right - 1, y + 1.5, 10, YenText(line.amount));
        y += RowHeight;
        w.line(Left, y, Right, y);
        ++onPage;
    }

    // The sums of each rate, then the whole.
    if (y + 6 * (sums.rates.size() + 3) + 20 > 285) {
        surface.newPage();
        y = 15;
    }
    y += 4;
    if (reduced)
        w.text(Left, y, 9, QStringLiteral("※は軽減税率（8%）対象です。"));
    for (const RateSum& sum : sums.rates) {
        w.text(110, y, 10, QStringLiteral("%1%対象").arg(sum.rate));
        w.rightAligned(150, y, 10, Yen(sum.base));
        w.text(153, y, 10, QStringLiteral("消費税"));
        w.rightAligned(Right, y, 10, Yen(sum.tax));
        y += 6;
    }
    w.line(110, y, Right, y);
    y += 1.5;
    w.text(110, y, 10, QStringLiteral("小計（税抜）"));
    w.rightAligned(Right, y, 10, Yen(sums.subtotal));
    y += 6;
    w.text(110, y, 10, QStringLiteral("消費税"));
    w.rightAligned(Right, y, 10, Yen(sums.tax));
    y += 6;
    w.text(110, y, 12, QStringLiteral("合計"));
    w.rightAligned(Right, y, 12, Yen(sums.total));
    y += 10;
    if (invoice && !s.bank.isEmpty())
        w.text(Left, y, 10, QStringLiteral("お振込先: ") + s.bank);
}

} // namespace sorano
