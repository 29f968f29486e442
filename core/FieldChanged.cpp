/*
 * Recomputes derived slip fields after field n changes: strips line breaks, then updates the
 * amount totals, gift row amounts, gift subtotal and gift total. Each setField reruns this rule
 * for the field it sets, so changes cascade.
 */
#include "core/FieldChanged.h"

#include "core/NumberText.h"
#include "core/NumericValue.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <initializer_list>

namespace sorano {

namespace {

using namespace SlipField;

double Value(const SlipRecord& record, int n) {
    return NumericValue(record.field(n));
}

double Sum(const SlipRecord& record, std::initializer_list<int> fields) {
    double sum = 0;
    for (const int n : fields)
        sum += Value(record, n);
    return sum;
}

double GiftAmountSum(const SlipRecord& record) {
    double sum = 0;
    for (int row = 0; row < GiftRowCount; ++row)
        sum += Value(record, GiftCell(row, RowAmount));
    return sum;
}

QString WithoutLineBreaks(const QString& text) {
    QString result = text;
    // CR LF pairs go first so each vanishes whole; lone CRs go next, and lone LFs stay.
    result.remove(QStringLiteral("\r\n"));
    result.remove(u'\r');
    return result;
}

} // namespace

void FieldChanged(SlipRecord& record, int n) {
    const QString oneLine = WithoutLineBreaks(record.field(n));
    if (oneLine != record.field(n)) {
        record.setField(n, oneLine); // runs this rule again, on the cleaned text
        return;
    }

    const SlipKind kind = record.currentKind();
    // Standard keeps Amount4 as the sum of the first three; Collect sums all four into
    // CollectAmount, so 100, 200, 0 and 50 give 350.
    if (kind == SlipKind::Standard && (n == Amount1 || n == Amount2 || n == Amount3))
        record.setField(Amount4, NumberText(Sum(record, {Amount1, Amount2, Amount3})));
    if (kind == SlipKind::Collect && n >= Amount1 && n <= Amount4)
        record.setField(CollectAmount, NumberText(Sum(record, {Amount1, Amount2, Amount3, Amount4})));

    // Non-gift fields give -1 and change nothing here. In a gift row, quantity, unit price and
    // amount are consecutive fields, so quantity 3 and price 150 set the amount to 450.
    switch (IsGiftCell(n) ? GiftColumnOf(n) : -1) {
    case Quantity:
        record.setField(n + 2, NumberText(Value(record, n) * Value(record, n + 1)));
        break;
    case UnitPrice:
        record.setField(n + 1, NumberText(Value(record, n - 1) * Value(record, n)));
        break;
    case RowAmount:
        record.setField(GiftSubtotal, NumberText(GiftAmountSum(record)));
        break;
    default:
        break;
    }

    if (n == GiftSubtotal || n == GiftTax || n == GiftCarriage)
        record.setField(GiftTotal, NumberText(Sum(record, {GiftSubtotal, GiftTax, GiftCarriage})));
}

} // namespace sorano
