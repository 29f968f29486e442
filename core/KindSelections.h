#pragma once

#include "core/SlipKind.h"

namespace sorano {

class SlipRecord;

// The marks that a kind's form has no place for and that a change to that kind clears: the
// settlement marks KM, 精, 回 (Option5 3-5) under Collect, the sizes 140 and 160 (Option1
// 4-5) under Cool. No other selection changes.
void DeselectMarksWithoutPlace(SlipRecord& record, SlipKind kind);

} // namespace sorano
