#pragma once

#include "core/OptionSets.h"
#include "core/SlipKind.h"

namespace sorano {

class SlipRecord;

// The marks that a kind's form has no place for: the settlement marks KM, 精, 回 (Option5 3-5)
// under Collect, the sizes 140 and 160 (Option1 4-5) under Cool.
bool MarkHasPlace(SlipKind kind, OptionArray array, int member);

// Clears the marks that `kind` has no place for. No other selection changes.
void DeselectMarksWithoutPlace(SlipRecord& record, SlipKind kind);

} // namespace sorano
