/*
 * Holds the rules of delivery notes and invoices: titles and numbering, the registration-number
 * test that makes an invoice qualified, and the sums. SumNote groups rows by tax rate and rounds
 * each rate's tax once. SettleLine derives a row's amount from its written quantity and price
 * through ReadDecimal and MultiplyToYen. LineProblem reports, in words, the same parse failures
 * that make SettleLine leave a row alone.
 */
#include "deliverynote/DeliveryNote.h"

#include "core/CharacterWidth.h"
#include "core/SearchText.h"

#include <algorithm>

namespace sorano {

bool IsQualifiedInvoice(const DeliveryNote& note) {
    // A delivery note is never qualified, even when a registration number is set.
    return note.type != NoteType::DeliveryNote && IsRegistrationNumber(note.seller.registrationNumber);
}

QString NoteTitle(const DeliveryNote& note) {
    const bool qualified = IsQualifiedInvoice(note);
    switch (note.type) {
    case NoteType::DeliveryNote:
        return QStringLiteral("納品書");
    case NoteType::Invoice:
        return qualified ? QStringLiteral("適格請求書") : QStringLiteral("請求書");
    case NoteType::DeliveryNoteAndInvoice:
        return qualified ? QStringLiteral("納品書兼適格請求書") : QStringLiteral("納品書兼請求書");
    }
    return {};
}

QString NoteNumberText(int number) {
    // Zero-padded to six digits: 123 gives "No. 000123"; a number wider than six digits prints in
    // full.
    return QStringLiteral("No. %1").arg(number, 6, 10, QLatin1Char('0'));
}

bool IsRegistrationNumber(const QString& text) {
    // 14 is "T" plus 13 digits. Only ASCII digits pass, so full-width input must go through
    // NormalRegistrationNumber first.
    if (text.size() != 14 || text[0] != u'T')
        return false;
    return std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString NormalRegistrationNumber(const QString& typed) {
    QString plain;
    // The text passes through ToHalfWidth first, then blanks and dashes are dropped anywhere. For
    // example, " t-1234 5678 90123 " gives "T1234567890123".
    for (const QChar c : ToHalfWidth(typed).trimmed())
        if (!c.isSpace() && !IsDashCharacter(c.unicode()))
            plain += c;
    if (plain.startsWith(u't'))
        plain[0] = u'T';
    // When the cleaned text is still not valid, the typed text comes back trimmed, not the cleaned
    // form.
    return IsRegistrationNumber(plain) ? plain : typed.trimmed();
}

QString QualifiedInvoiceProblem(const DeliveryNote& note) {
    if (!IsQualifiedInvoice(note))
        return {};
    QStringList missing;
    if (note.seller.name.trimmed().isEmpty())
        missing << QStringLiteral("発行元の名前（発行元の設定）");
    if (note.recipient.name.trimmed().isEmpty())
        missing << QStringLiteral("宛名（お客様の名前）");
    if (missing.isEmpty())
        return {};
    // A qualified invoice missing both names lists the two items joined by と, after the document's
    // title.
    return QStringLiteral("%1には%2が必要です。").arg(NoteTitle(note), missing.join(QStringLiteral("と")));
}

bool LooksLikeCompany(const QString& name) {
    static const QStringList marks = {
        QStringLiteral("株式会社"), QStringLiteral("有限会社"), QStringLiteral("合同会社"), QStringLiteral("合資会社"),
        QStringLiteral("合名会社"), QStringLiteral("(株)"), QStringLiteral("(有)"), QStringLiteral("(同)"),
        QStringLiteral("㈱"), QStringLiteral("㈲"), QStringLiteral("法人"), QStringLiteral("組合"),
        QStringLiteral("協会"), QStringLiteral("事務所"), QStringLiteral("商店"), QStringLiteral("商会"),
        QStringLiteral("会社"), QStringLiteral("工業"), QStringLiteral("製作所"), QStringLiteral("Inc"),
        QStringLiteral("Co.")};
    const QString plain = ToHalfWidth(name);
    return std::any_of(marks.cbegin(), marks.cend(), [&](const QString& mark) {
        // Both the ToHalfWidth form and the original are searched, so a mark typed in either width
        // can match.
        return plain.contains(mark) || name.contains(mark);
    });
}

// For example, 1,000 yen at 10 % gives 100; 1,005 at 8 % is 80.4, which rounds to 80 or 81 by
// mode.
qint64 TaxOf(qint64 base, int rate, TaxRounding rounding) { return RoundQuotient(base * rate, 100, rounding); }

qint64 TaxInside(qint64 total, int rate, TaxRounding rounding) {
    // For example, 1,100 with tax included at 10 % gives 1100 × 10 / 110 = 100.
    return RoundQuotient(total * rate, 100 + rate, rounding);
}

NoteSums SumNote(const QList<NoteLine>& lines, TaxRounding rounding, PriceMode prices) {
    NoteSums sums;
    // The fixed order puts 10 % first. A row with any other rate counts in neither the subtotal
    // nor the tax.
    for (const int rate : {StandardTaxRate, ReducedTaxRate}) {
        RateSum sum{rate, 0, 0};
        bool used = false;
        for (const NoteLine& line : lines) {
            if (line.taxRate == rate) {
                sum.base += line.amount;
                used = true;
            }
        }
        if (!used)
            continue;
        // Tax is taken on the rate's total, not per row. Two rows of 105 at 10 %, rounded down,
        // give 21 rather than 10 + 10.
        sum.tax = prices == PriceMode::Inclusive ? TaxInside(sum.base, rate, rounding)
                                                 : TaxOf(sum.base, rate, rounding);
        sums.rates << sum;
        sums.subtotal += sum.base;
        sums.tax += sum.tax;
    }
    // With inclusive prices the tax is already inside the rows, so the total is the subtotal.
    sums.total = prices == PriceMode::Inclusive ? sums.subtotal : sums.subtotal + sums.tax;
    return sums;
}

NoteSums SumNote(const DeliveryNote& note) { return SumNote(note.lines, note.rounding, note.prices); }

QString LineProblem(const NoteLine& line) {
    QStringList problems;
    // An empty quantity or price is not a problem; only written text that ReadDecimal rejects is
    // reported, including too many decimal places.
    if (!line.quantity.trimmed().isEmpty() && !ReadDecimal(line.quantity, QuantityPlaces))
        problems << QStringLiteral("数量「%1」を数として読めません（小数は%2桁まで）。").arg(line.quantity).arg(QuantityPlaces);
    if (!line.unitPrice.trimmed().isEmpty() && !ReadDecimal(line.unitPrice, PricePlaces))
        problems << QStringLiteral("単価「%1」を金額として読めません（小数は%2桁まで）。").arg(line.unitPrice).arg(PricePlaces);
    return problems.join(u' ');
}

void SettleLine(NoteLine& line, TaxRounding rounding) {
    const std::optional<Decimal> quantity = ReadDecimal(line.quantity, QuantityPlaces);
    const std::optional<Decimal> price = ReadDecimal(line.unitPrice, PricePlaces);
    // If either value is unreadable, any earlier amount is kept.
    if (!quantity || !price)
        return;
    // A product that overflows or exceeds MaxYen also leaves the amount unchanged.
    if (const std::optional<qint64> amount = MultiplyToYen(*quantity, *price, rounding))
        line.amount = *amount;
}

} // namespace sorano
