#pragma once

namespace sorano {

class SlipRecord;

// The rule run after every change of field n: line breaks are removed, and the computed
// amounts that depend on field n are written anew (the Standard total 28, the Collect amount
// 35, the gift row amounts, subtotal 62 and total 65). Each write runs this rule again for the
// field written, so a change cascades to the totals. The Standard and Collect rules look at
// the kind selected at the moment of the change.
void FieldChanged(SlipRecord& record, int n);

} // namespace sorano
