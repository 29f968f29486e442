/*
 * MarkHasPlace names exactly two exceptions. DeselectMarksWithoutPlace walks every member of
 * Option1 and Option5, the only arrays those exceptions touch, and deselects each member that has
 * no place.
 */
#include "core/KindSelections.h"

#include "core/SlipRecord.h"

namespace sorano {

bool MarkHasPlace(SlipKind kind, OptionArray array, int member) {
    // Under Collect, members 3 to 5 of Option5 have no place.
    if (kind == SlipKind::Collect && array == OptionArray::Option5)
        return member < 3 || member > 5;
    if (kind == SlipKind::Cool && array == OptionArray::Option1)
        return member < 4 || member > 5;
    return true;
}

void DeselectMarksWithoutPlace(SlipRecord& record, SlipKind kind) {
    for (const OptionArray array : {OptionArray::Option1, OptionArray::Option5}) {
        for (int member = 0; member < OptionMemberCount(array); ++member) {
            if (!MarkHasPlace(kind, array, member))
                record.deselect(array, member);
        }
    }
}

} // namespace sorano
