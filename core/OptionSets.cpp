#include "core/OptionSets.h"

#include <array>
#include <cassert>

namespace sorano {

namespace {

constexpr std::array<int, OptionArrayCount> MemberCounts{4, 12, 6, 2, 3, 6, 5, 4, 3, 3};

constexpr std::array<ExclusiveSet, 13> Sets{{
    {OptionArray::Option0, 0, 3},  // slip kind
    {OptionArray::Option1, 0, 5},  // parcel size
    {OptionArray::Option1, 6, 11}, // parcel size on the gift slip
    {OptionArray::Option2, 0, 5},  // delivery time slot
    {OptionArray::Option3, 0, 1},  // picked up or brought in
    {OptionArray::Option4, 0, 2},  // golf, ski, airport
    {OptionArray::Option5, 0, 5},  // settlement marks
    {OptionArray::Option6, 0, 2},  // refrigerated
    {OptionArray::Option6, 3, 4},  // refrigerated on the gift slip
    {OptionArray::Option7, 0, 1},  // handling mark
    {OptionArray::Option7, 2, 3},  // handling mark on the gift slip
    {OptionArray::Option8, 0, 2},  // payment method of the collect amount
    {OptionArray::Option9, 0, 2},  // gift wrapping
}};

} // namespace

int OptionMemberCount(OptionArray array) {
    return MemberCounts[OptionArrayIndex(array)];
}

std::span<const ExclusiveSet> ExclusiveSets() {
    return Sets;
}

const ExclusiveSet& ExclusiveSetOf(OptionArray array, int member) {
    for (const ExclusiveSet& set : Sets) {
        if (set.contains(array, member))
            return set;
    }
    assert(false && "no such option member");
    return Sets.front();
}

} // namespace sorano
