#include "core/NewSlip.h"

#include "core/SlipRecord.h"

#include <array>

namespace sorano {

namespace {

struct FieldRange {
    int first;
    int last;
};

// In this order, each field ascending: every computed field comes after its sources.
constexpr std::array<FieldRange, 6> ClearedFields{{
    {0, 5},   // recipient block
    {15, 28}, // delivery dates, goods, clubs, amounts
    {31, 31}, // customer code
    {35, 35}, // collect amount
    {38, 65}, // gift table, subtotal, tax, carriage, total
    {69, 70}, // gift acceptance date
}};

} // namespace

void NewSlip(SlipRecord& record) {
    for (const FieldRange& range : ClearedFields) {
        for (int n = range.first; n <= range.last; ++n)
            record.setField(n, QString());
    }
    for (const ExclusiveSet& set : ExclusiveSets()) {
        if (set.array == OptionArray::Option0)
            continue;
        for (int member = set.first; member <= set.last; ++member)
            record.deselect(set.array, member);
    }
}

} // namespace sorano
