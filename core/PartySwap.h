#pragma once

namespace sorano {

class SlipRecord;

// Exchanges the recipient block (fields 0-5) with the sender block (fields 6-11), field by
// field: postal code, telephone, the three address lines, name. Nothing else changes.
void SwapParties(SlipRecord& record);

} // namespace sorano
