#pragma once

#include <QString>

namespace sorano {

class SlipRecord;

// Every selected mark of the slip (the option buttons of every set but the kind's) and the
// receipt-service check box, as a line of text: "array.member" for each selected button,
// "F" when the box is ticked ("1.2 6.3 7.2 9.0 F"). The slip file keeps only some of the
// marks; this keeps them all, for printing a slip again exactly as it was.
QString SlipMarksText(const SlipRecord& record);

// Sets the slip's marks and check box to those of `marks` exactly: buttons it does not name
// are cleared. Words it does not know are passed over.
void RestoreSlipMarks(SlipRecord& record, const QString& marks);

} // namespace sorano
