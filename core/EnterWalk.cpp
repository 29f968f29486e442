/*
 * Maps a field number to the field that Enter moves to: listed fields take a per-kind successor
 * from the table, others the next number.
 */
#include "core/EnterWalk.h"

#include <array>

namespace sorano {

namespace {

// Fields whose successor depends on the kind: Standard, Gift, Collect, Cool.
struct Step {
    int field;
    std::array<int, SlipKindCount> next;
};

constexpr std::array<Step, 12> Steps{{
    {11, {17, 17, 17, 17}},
    {16, {29, 69, 29, 29}},
    {18, {19, 38, 19, 19}},
    {20, {22, 21, 25, 25}},
    {21, {25, 25, 25, 25}},
    {28, {12, 12, 35, 12}},
    {31, {32, 66, 0, 32}},
    {34, {0, 0, 0, 0}},
    {68, {0, 0, 0, 0}},
    {35, {12, 12, 12, 12}},
    {65, {12, 12, 12, 12}},
    {70, {29, 29, 29, 29}},
}};

} // namespace

std::optional<int> EnterSuccessor(int n, SlipKind kind) {
    if (n < 0 || n > 70)
        return std::nullopt;
    for (const Step& step : Steps) {
        // The successor is the column picked by SlipKindCode(kind), in the order noted above; for
        // example, field 16 under Gift goes to 69.
        if (step.field == n)
            return step.next[static_cast<size_t>(SlipKindCode(kind))];
    }
    // A field in range but not listed goes to the next number, so 12 goes to 13 and 69 to 70.
    return n + 1;
}

} // namespace sorano
