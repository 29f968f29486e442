#include "core/FieldChanged.h"

#include "core/NumberText.h"
#include "core/NumericValue.h"
#include "core/SlipRecord.h"

#include <initializer_list>

namespace sorano {

namespace {

// Fields of the computed amounts and their sources.
constexpr int StandardTotal = 28;
constexpr int CollectAmount = 35;
constexpr int FirstGiftRow = 38;
constexpr int GiftRowCount = 6;
constexpr int GiftRowWidth = 4;
constexpr int GiftSubtotal = 62;
constexpr int GiftTax = 63;
constexpr int GiftCarriage = 64;
constexpr int GiftTotal = 65;

// Columns of a gift row, as offsets from its first field.
constexpr int QuantityColumn = 1;
constexpr int UnitPriceColumn = 2;
constexpr int AmountColumn = 3;

double Value(const SlipRecord& record, int n) {
    return NumericValue(record.field(n));
}

double Sum(const SlipRecord& record, std::initializer_list<int> fields) {
    double sum = 0;
    for (const int n : fields)
        sum += Value(record, n);
    return sum;
}

// The gift row column that field n lies in, or -1 outside the gift table.
int GiftColumn(int n) {
    if (n < FirstGiftRow || n >= FirstGiftRow + GiftRowCount * GiftRowWidth)
        return -1;
    return (n - FirstGiftRow) % GiftRowWidth;
}

double GiftAmountSum(const SlipRecord& record) {
    double sum = 0;
    for (int row = 0; row < GiftRowCount; ++row)
        sum += Value(record, FirstGiftRow + row * GiftRowWidth + AmountColumn);
    return sum;
}

QString WithoutLineBreaks(const QString& text) {
    QString result = text;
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
    if (kind == SlipKind::Standard && (n == 25 || n == 26 || n == 27))
        record.setField(StandardTotal, NumberText(Sum(record, {25, 26, 27})));
    if (kind == SlipKind::Collect && n >= 25 && n <= 28)
        record.setField(CollectAmount, NumberText(Sum(record, {25, 26, 27, 28})));

    switch (GiftColumn(n)) {
    case QuantityColumn:
        record.setField(n + 2, NumberText(Value(record, n) * Value(record, n + 1)));
        break;
    case UnitPriceColumn:
        record.setField(n + 1, NumberText(Value(record, n - 1) * Value(record, n)));
        break;
    case AmountColumn:
        record.setField(GiftSubtotal, NumberText(GiftAmountSum(record)));
        break;
    default:
        break;
    }

    if (n == GiftSubtotal || n == GiftTax || n == GiftCarriage)
        record.setField(GiftTotal, NumberText(Sum(record, {GiftSubtotal, GiftTax, GiftCarriage})));
}

} // namespace sorano
