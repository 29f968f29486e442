/*
 * Lays out a delivery note on A4 in millimetres and draws it through a PrintSurface. Writer pairs
 * the surface with a LabelBuff used for measuring, so every text shrinks, and names and addresses
 * break, to stay inside their room. PrintDeliveryNote sums the note and drops empty rows. It then
 * asks Paginate how many rows each page holds, with room kept for the sums block. It draws the
 * full heading on page one, a short heading on later pages, the rows, and finally the sums under
 * the last row.
 */
#include "deliverynote/NoteLayout.h"

#include "deliverynote/DeliveryNote.h"
#include "deliverynote/NoteDate.h"
#include "print/LabelBuff.h"
#include "print/PrintSurface.h"

namespace sorano {

namespace {

constexpr int A4Paper = 9;
// Page edges in millimetres: text runs from 15 to 195 across (180 mm), and nothing is placed below
// 282 down.
constexpr double Left = 15;
constexpr double Right = 195;
constexpr double Bottom = 282;
// Every table row, the header included, is 7 mm tall; Paginate divides the free height by it.
constexpr double RowHeight = 7;
// The smallest size a text is made to fit its place at.
constexpr double MinPoints = 6;
// A line of text at `points` takes this many millimetres down the page.
constexpr double LineMm(double points) { return points * 0.3528 * 1.25; }

// The table: where it starts on the first page and on later ones, and its columns' edges in
// millimetres from the left.
constexpr double FirstTableTop = 92;
constexpr double LaterTableTop = 22;
// Column edges: the item runs to 100, the quantity is right-aligned to 118, the unit sits at
// 120–134, the price is right-aligned to 150, the rate starts at 153, and the amount is
// right-aligned to Right − 1.
constexpr double ItemRight = 100;
constexpr double QuantityRight = 118;
constexpr double UnitLeft = 120;
constexpr double UnitRight = 134;
constexpr double PriceRight = 150;
constexpr double RateLeft = 153;
constexpr double AmountLeft = 165;

// The sums block: its labels and amounts.
constexpr double SumsLabel = 105;
constexpr double SumsBaseRight = 150;
constexpr double SumsTaxLabel = 153;

// Places texts, each inside the room it has: a text too wide for it is set smaller, down to
// MinPoints, and a name or address that is still too wide goes on to a second line.
class Writer {
public:
    // Holds references only, so the surface and the measuring LabelBuff must outlive the Writer.
    Writer(PrintSurface& surface, const LabelBuff& measure) : surface_(surface), measure_(measure) {}

    double width(double points, const QString& text) const { return measure_.measure(points, text).widthMm; }

    // The size at which `text` fits `room` millimetres, `points` at most.
    double fitting(double points, const QString& text, double room) const {
        // Steps down half a point at a time and stops at MinPoints even if the text is still too
        // wide. Example: a text that fits only at 8.7 pt or less, starting from 10, tries 10, 9.5,
        // 9 and 8.5, and returns 8.5.
        while (points > MinPoints && width(points, text) > room)
            points = std::max(MinPoints, points - 0.5);
        return points;
    }
    void text(double x, double y, double points, const QString& text) {
        surface_.setFontSize(points);
        surface_.printText(x, y, text);
    }
    // Left-aligned between left and right.
    void within(double left, double right, double y, double points, const QString& text) {
        this->text(left, y, fitting(points, text, right - left), text);
    }
    // Right-aligned at right, starting no further left than left.
    void rightAligned(double left, double right, double y, double points, const QString& text) {
        const double size = fitting(points, text, right - left);
        // The left edge comes from the width at the size actually chosen, so a shrunk text still
        // ends exactly at right.
        this->text(right - width(size, text), y, size, text);
    }
    void centred(double left, double right, double y, double points, const QString& text) {
        const double size = fitting(points, text, right - left);
        this->text((left + right - width(size, text)) / 2, y, size, text);
    }
    // Between left and right on as many as `maxLines` lines: set smaller first, then broken
    // where the room ends, at `brokenPoints` at most; gives the height taken.
    double wrapped(double left, double right, double y, double points, const QString& text, int maxLines,
                   double brokenPoints) {
        const double room = right - left;
        double size = fitting(points, text, room);
        QStringList lines{text};
        // Only a text still too wide at MinPoints is broken. Breaking restarts at brokenPoints and
        // shrinks until the pieces fit in maxLines lines or MinPoints is reached.
        if (width(size, text) > room && maxLines > 1) {
            size = brokenPoints;
            lines = breakLines(size, text, room);
            while (lines.size() > maxLines && size > MinPoints) {
                size = std::max(MinPoints, size - 0.5);
                lines = breakLines(size, text, room);
            }
        }
        // Returns one LineMm per line. Two lines at 9 pt take 2 × 3.969 = 7.94 mm, and an empty
        // text still counts as one line.
        double at = y;
        for (const QString& line : lines) {
            this->text(left, at, size, line);
            at += LineMm(size);
        }
        return at - y;
    }
    void line(double x1, double y1, double x2, double y2) { surface_.drawLine(x1, y1, x2, y2); }

private:
    // Breaks greedily by character, not at spaces: a character starts a new line when adding it
    // would overflow. A single character wider than the room still gets a line of its own.
    QStringList breakLines(double points, const QString& text, double room) const {
        QStringList lines;
        QString current;
        for (const QChar c : text) {
            if (!current.isEmpty() && width(points, current + c) > room) {
                lines << current;
                current.clear();
            }
            current += c;
        }
        if (!current.isEmpty())
            lines << current;
        return lines;
    }

    PrintSurface& surface_;
    const LabelBuff& measure_;
};

QString Yen(qint64 amount) { return YenText(amount) + QStringLiteral("円"); }

// The total in the heading: "¥1,410-", and a negative one "-¥478".
QString HeadingTotal(qint64 total) {
    // For a negative total the minus goes before the yen sign and the trailing dash is dropped:
    // 1410 gives "¥1,410-" and −478 gives "-¥478".
    return total < 0 ? QStringLiteral("-¥") + YenText(-total) : QStringLiteral("¥") + YenText(total) + u'-';
}

QString NameWithHonorific(const DeliveryNote& note) {
    const QString name = note.recipient.name.trimmed();
    // A full-width space joins the name and honorific. An empty name or honorific leaves the name
    // alone.
    return name.isEmpty() || note.honorific.isEmpty() ? name : name + u'\u3000' + note.honorific;
}

// Whether a row is printed: one with anything in it.
bool Printed(const NoteLine& line) {
    return !line.item.isEmpty() || line.amount != 0 || !line.quantity.isEmpty() || !line.unitPrice.isEmpty();
}

double TableHeader(Writer& w, double y) {
    w.line(Left, y, Right, y);
    w.text(Left + 1, y + 1.5, 9, QStringLiteral("品名"));
    w.rightAligned(ItemRight, QuantityRight, y + 1.5, 9, QStringLiteral("数量"));
    w.text(UnitLeft, y + 1.5, 9, QStringLiteral("単位"));
    w.rightAligned(UnitRight, PriceRight, y + 1.5, 9, QStringLiteral("単価"));
    w.text(RateLeft, y + 1.5, 9, QStringLiteral("税率"));
    w.rightAligned(AmountLeft, Right - 1, y + 1.5, 9, QStringLiteral("金額"));
    w.line(Left, y + RowHeight, Right, y + RowHeight);
    // Returns the y where the first data row starts, one RowHeight below the top rule.
    return y + RowHeight;
}

// How many rows each page takes; the sums go under the last page's rows, on a page of their
// own when they do not fit there.
QList<int> Paginate(int rows, double sumsHeight) {
    // The first page holds int((282 − 92 − 7) / 7) = 26 rows and later pages int((282 − 22 − 7) /
    // 7) = 36. The do-while gives at least one page even with no rows, so 30 rows give [26, 4].
    const int firstRows = int((Bottom - FirstTableTop - RowHeight) / RowHeight);
    const int laterRows = int((Bottom - LaterTableTop - RowHeight) / RowHeight);
    QList<int> pages;
    int left = rows;
    int room = firstRows;
    do {
        pages << std::min(left, room);
        left -= pages.last();
        room = laterRows;
    } while (left > 0);
    const double top = (pages.size() == 1 ? FirstTableTop : LaterTableTop) + RowHeight;
    // When the sums do not fit under the last page's rows, an empty page is added for them.
    // Example: 26 rows end at 99 + 182 = 281 mm, so [26] becomes [26, 0].
    if (top + pages.last() * RowHeight + sumsHeight > Bottom)
        pages << 0;
    return pages;
}

// What every page carries at its top right: "1/2".
void PageNumber(Writer& w, int page, int pages) {
    w.rightAligned(Right - 30, Right, 6, 9, QStringLiteral("%1/%2").arg(page).arg(pages));
}

// Pages after the first: the title, the recipient and the number on one line.
void LaterHeading(Writer& w, const DeliveryNote& note) {
    const double y = 11;
    w.within(Left, 70, y, 12, NoteTitle(note));
    w.within(72, 160, y + 1, 10, NameWithHonorific(note));
    if (note.number > 0)
        w.rightAligned(162, Right, y + 1, 10, NoteNumberText(note.number));
    w.line(Left, y + 7, Right, y + 7);
}

double FirstHeading(Writer& w, const DeliveryNote& note, const NoteSums& sums) {
    // Every type other than a plain delivery note takes the invoice wording in the opening
    // sentence.
    const bool invoice = note.type != NoteType::DeliveryNote;
    w.centred(Left, Right, 14, 20, NoteTitle(note));
    // The number and dates stack 5 mm apart from y = 27, and each line appears only when its value
    // is set, so an absent number moves the dates up.
    double right = 27;
    if (note.number > 0) {
        w.rightAligned(120, Right, right, 10, NoteNumberText(note.number));
        right += 5;
    }
    if (note.date.isValid()) {
        w.rightAligned(120, Right, right, 10, QStringLiteral("取引日 ") + NoteDateText(note.date));
        right += 5;
    }
    if (note.issuedOn.isValid())
        w.rightAligned(120, Right, right, 10, QStringLiteral("発行日 ") + NoteDateText(note.issuedOn));

    // The recipient, on the left.
    double y = 32;
    if (!note.recipient.postalCode.isEmpty())
        w.within(Left, 105, y, 10, QStringLiteral("〒") + note.recipient.postalCode);
    // The postal line's 5 mm is kept even without a postal code, the address takes at least 5 mm,
    // and the name starts no higher than 46 mm.
    y += 5;
    y += std::max(5.0, w.wrapped(Left, 105, y, 10, note.recipient.address, 2, 9));
    y = std::max(y, 46.0);
    y += std::max(7.0, w.wrapped(Left, 105, y, 14, NameWithHonorific(note), 2, 11));
    w.line(Left, y, 105, y);
    if (!note.recipient.phone.isEmpty())
        w.within(Left, 105, y + 1.5, 9, QStringLiteral("TEL ") + note.recipient.phone);

    // The seller, on the right.
    const Seller& s = note.seller;
    // The seller block starts at 44 mm; its postal and phone lines take 4.5 mm each, only when
    // present.
    y = 44;
    y += std::max(6.0, w.wrapped(120, Right, y, 12, s.name, 2, 10));
    if (!s.postalCode.isEmpty()) {
        w.within(120, Right, y, 9, QStringLiteral("〒") + s.postalCode);
        y += 4.5;
    }
    y += w.wrapped(120, Right, y, 9, s.address, 2, 8);
    if (!s.phone.isEmpty()) {
        w.within(120, Right, y, 9, QStringLiteral("TEL ") + s.phone);
        y += 4.5;
    }
    if (IsQualifiedInvoice(note))
        w.within(120, Right, y, 9, QStringLiteral("登録番号 ") + s.registrationNumber);

    // The opening sentence and the heading total sit at a fixed 72 mm, whatever height the
    // recipient and seller blocks reached.
    y = 72;
    w.text(Left, y, 10, invoice ? QStringLiteral("下記のとおりご請求申し上げます。")
                                : QStringLiteral("下記のとおり納品いたします。"));
    const QString label = QStringLiteral("合計金額（税込）");
    w.text(Left, y + 7, 12, label);
    // The total is right-aligned to 105 mm within the room left after the label plus 3 mm, so a
    // long total shrinks instead of overlapping the label.
    w.rightAligned(Left + w.width(12, label) + 3, 105, y + 6, 16, HeadingTotal(sums.total));
    w.line(Left, y + 14, 105, y + 14);
    return FirstTableTop;
}

void Row(Writer& w, const NoteLine& line, double y) {
    const bool reduced = line.taxRate == ReducedTaxRate;
    const QString item = line.item + (reduced ? QStringLiteral(" ※") : QString());
    // An item that would need under 8 pt on one line goes on up to two lines at 7 pt, starting 0.4
    // mm into the row: 0.4 + 2 × 3.087 = 6.57 mm fits the 7 mm row.
    if (w.fitting(10, item, ItemRight - Left - 1) < 8) // two smaller lines rather than one tiny
        w.wrapped(Left + 1, ItemRight, y + 0.4, 7, item, 2, 7);
    else
        w.within(Left + 1, ItemRight, y + 1.5, 10, item);
    w.rightAligned(ItemRight + 1, QuantityRight, y + 1.5, 10, line.quantity);
    w.within(UnitLeft, UnitRight, y + 1.5, 10, line.unit);
    // A readable unit price is reprinted with thousands separators and its own places; any other
    // text is printed as written.
    const std::optional<Decimal> price = ReadDecimal(line.unitPrice, PricePlaces);
    w.rightAligned(UnitRight + 1, PriceRight, y + 1.5, 10, price ? DecimalText(*price) : line.unitPrice);
    w.text(RateLeft, y + 1.5, 10, QStringLiteral("%1%").arg(line.taxRate));
    w.rightAligned(AmountLeft, Right - 1, y + 1.5, 10, YenText(line.amount));
}

double SumsHeight(const NoteSums& sums) {
    // Room kept for the sums block: 4 mm, 6 mm for each rate line and three sum lines, then 1.5 mm
    // and 12 mm. Two rates give 4 + 30 + 1.5 + 12 = 47.5 mm.
    return 4 + 6 * (sums.rates.size() + 3) + 1.5 + 12;
}

void Sums(Writer& w, const DeliveryNote& note, const NoteSums& sums, bool reduced, double y) {
    const bool inclusive = note.prices == PriceMode::Inclusive;
    y += 4;
    // reduced comes only from printed rows, so the ※ note appears only when a marked row was
    // drawn.
    if (reduced)
        w.text(Left, y, 9, QStringLiteral("※は軽減税率（8%）対象です。"));
    for (const RateSum& sum : sums.rates) {
        const QString label = inclusive ? QStringLiteral("%1%対象（税込）").arg(sum.rate)
                                        : QStringLiteral("%1%対象").arg(sum.rate);
        w.text(SumsLabel, y, 10, label);
        w.rightAligned(SumsLabel + w.width(10, label) + 2, SumsBaseRight, y, 10, Yen(sum.base));
        const QString taxLabel = inclusive ? QStringLiteral("内消費税") : QStringLiteral("消費税");
        w.text(SumsTaxLabel, y, 10, taxLabel);
        w.rightAligned(SumsTaxLabel + w.width(10, taxLabel) + 2, Right, y, 10, Yen(sum.tax));
        y += 6;
    }
    w.line(SumsLabel, y, Right, y);
    y += 1.5;
    const auto sumLine = [&](const QString& label, qint64 amount, double points) {
        w.text(SumsLabel, y, points, label);
        w.rightAligned(SumsLabel + w.width(points, label) + 3, Right, y, points, Yen(amount));
        y += 6;
    };
    // With inclusive prices the total comes first and the tax is shown inside it; with exclusive
    // prices the subtotal, tax and total are built up in order.
    if (inclusive) {
        sumLine(QStringLiteral("合計（税込）"), sums.total, 12);
        sumLine(QStringLiteral("（内消費税）"), sums.tax, 10);
    } else {
        sumLine(QStringLiteral("小計（税抜）"), sums.subtotal, 10);
        sumLine(QStringLiteral("消費税"), sums.tax, 10);
        sumLine(QStringLiteral("合計"), sums.total, 12);
    }
    y += 4;
    if (note.type != NoteType::DeliveryNote && !note.seller.bank.isEmpty())
        w.within(Left, Right, y, 10, QStringLiteral("お振込先: ") + note.seller.bank);
}

} // namespace

void PrintDeliveryNote(const DeliveryNote& note, PrintSurface& surface, const LabelBuff& measure) {
    surface.setPaperNumber(A4Paper);
    surface.setFontName(measure.fontName());
    Writer w(surface, measure);
    const NoteSums sums = SumNote(note);
    // rows points into note.lines, so the note must not change while it prints. Rows with nothing
    // in them are dropped before paging.
    QList<const NoteLine*> rows;
    for (const NoteLine& line : note.lines)
        if (Printed(line))
            rows << &line;
    const QList<int> pages = Paginate(int(rows.size()), SumsHeight(sums));

    bool reduced = false;
    qsizetype next = 0;
    double y = 0;
    for (qsizetype page = 0; page < pages.size(); ++page) {
        if (page > 0) {
            surface.newPage();
            LaterHeading(w, note);
        }
        PageNumber(w, int(page + 1), int(pages.size()));
        const double top = page == 0 ? FirstHeading(w, note, sums) : LaterTableTop;
        // An empty extra page from Paginate carries only the sums: no table header is drawn, and
        // the sums start at LaterTableTop.
        if (pages[page] == 0 && page > 0) {
            y = top;
            continue;
        }
        y = TableHeader(w, top);
        for (int i = 0; i < pages[page]; ++i) {
            const NoteLine& line = *rows[next++];
            reduced |= line.taxRate == ReducedTaxRate;
            Row(w, line, y);
            y += RowHeight;
            w.line(Left, y, Right, y);
        }
    }
    // The sums go below the last row drawn, or at the top of the extra page.
    Sums(w, note, sums, reduced, y);
}

} // namespace sorano
