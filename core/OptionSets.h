#pragma once

#include <span>

namespace sorano {

// The option-button arrays of the slip, Option0 (the slip kind) to Option9.
enum class OptionArray {
    Option0,
    Option1,
    Option2,
    Option3,
    Option4,
    Option5,
    Option6,
    Option7,
    Option8,
    Option9
};

inline constexpr int OptionArrayCount = 10;

// Number of members in each array, indexed by the array.
int OptionMemberCount(OptionArray array);

// An exclusive set: the members first..last of one array. Selecting a member deselects only the
// other members of its own set; an array split over two containers is two sets.
struct ExclusiveSet {
    OptionArray array;
    int first;
    int last;

    bool contains(OptionArray a, int member) const {
        return a == array && member >= first && member <= last;
    }
};

// Every exclusive set of the slip, in array order.
std::span<const ExclusiveSet> ExclusiveSets();

// The set that holds `member` of `array`; the member must exist.
const ExclusiveSet& ExclusiveSetOf(OptionArray array, int member);

inline constexpr int OptionArrayIndex(OptionArray array) {
    return static_cast<int>(array);
}

} // namespace sorano
