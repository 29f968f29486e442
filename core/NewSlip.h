#pragma once

namespace sorano {

class SlipRecord;

// Starts a new slip: clears the recipient block, the dates other than the reception date, the
// goods and amounts, the customer code, the gift table and acceptance date, and every mark.
// The sender block, the reception date, the office codes, the shop and person fields, the
// hidden fields 36 and 37, the receipt-service box and the slip kind stay. Each computed
// field is cleared after its sources, so no total is left holding "0".
void NewSlip(SlipRecord& record);

// Whether the slip holds what a new slip would clear from its boxes: a recipient, dates,
// goods or amounts typed for the parcel at hand. Marks alone do not count.
bool HoldsParcelInput(const SlipRecord& record);

} // namespace sorano
