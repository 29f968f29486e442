#include "core/KindSelections.h"

#include "core/SlipRecord.h"

namespace sorano {

void DeselectMarksWithoutPlace(SlipRecord& record, SlipKind kind) {
    if (kind == SlipKind::Collect) {
        for (int member = 3; member <= 5; ++member)
            record.deselect(OptionArray::Option5, member);
    }
    if (kind == SlipKind::Cool) {
        for (int member = 4; member <= 5; ++member)
            record.deselect(OptionArray::Option1, member);
    }
}

} // namespace sorano
