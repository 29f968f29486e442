#include "core/NewSlip.h"

#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <array>

namespace sorano {

namespace {

struct FieldRange {
    int first;
    int last;
};

// In this order, each field ascending: every computed field comes after its sources.
using namespace SlipField;
constexpr std::array<FieldRange, 6> ClearedFields{{
    {PartyFirst(Recipient), PartyLast(Recipient)},
    {PlannedMonth, Amount4}, // delivery dates, goods, clubs, amounts
    {CustomerCode, CustomerCode},
    {CollectAmount, CollectAmount},
    {GiftFirst, GiftTotal}, // gift table, subtotal, tax, carriage, total
    {GiftAcceptedMonth, GiftAcceptedDay},
}};

} // namespace

bool HoldsParcelInput(const SlipRecord& record) {
    for (const FieldRange& range : ClearedFields) {
        for (int n = range.first; n <= range.last; ++n) {
            if (!record.field(n).isEmpty())
                return true;
        }
    }
    return false;
}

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
