#include "deliverynote/DeliveryNote.h"

#include "core/CharacterWidth.h"

#include <QLocale>

#include <cmath>

namespace sorano {

QString NoteTitle(const DeliveryNote& note) {
    const bool qualified = IsRegistrationNumber(note.seller.registrationNumber);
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
    return QStringLiteral("No. %1").arg(number, 6, 10, QLatin1Char('0'));
}

bool IsRegistrationNumber(const QString& text) {
    if (text.size() != 14 || text[0] != u'T')
        return false;
    return std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

qint64 TaxOf(qint64 base, int rate, TaxRounding rounding) {
    const qint64 hundredths = base * rate; // the tax in hundredths of a yen
    const qint64 down = hundredths >= 0 ? hundredths / 100 : -((-hundredths + 99) / 100);
    const qint64 rest = hundredths - down * 100;
    switch (rounding) {
    case TaxRounding::Down:
        return down;
    case TaxRounding::HalfUp:
        return rest >= 50 ? down + 1 : down;
    case TaxRounding::Up:
        return rest > 0 ? down + 1 : down;
    }
    return down;
}

NoteSums SumNote(const QList<NoteLine>& lines, TaxRounding rounding) {
    NoteSums sums;
    for (const int rate : {StandardTaxRate, ReducedTaxRate}) {
        RateSum sum{rate, 0, 0};
        bool used = false;
        for (const NoteLine& line : lines) {
            if (line.taxRate == rate && !line.item.isEmpty()) {
                sum.base += line.amount;
                used = true;
            }
        }
        if (!used)
            continue;
        sum.tax = TaxOf(sum.base, rate, rounding);
        sums.rates << sum;
        sums.subtotal += sum.base;
        sums.tax += sum.tax;
    }
    sums.total = sums.subtotal + sums.tax;
    return sums;
}

QString YenText(qint64 amount) {
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(amount);
}

qint64 YenValue(const QString& text) {
    QString plain = ToHalfWidth(text).trimmed();
    plain.remove(u',');
    plain.remove(u'¥');
    plain.remove(u'\\');
    plain.remove(u'円');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok && std::isfinite(value) && std::abs(value) <= double(MaxYen) ? qint64(value) : 0;
}

qint64 LineAmount(const QString& quantity, qint64 unitPrice) {
    bool ok = false;
    const double product = ToHalfWidth(quantity).trimmed().toDouble(&ok) * double(unitPrice);
    return ok && std::isfinite(product) && std::abs(product) <= double(MaxYen) ? qint64(product) : 0;
}

} // namespace sorano
