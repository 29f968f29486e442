#pragma once

#include "print/PrintSurface.h"

#include <QString>

namespace sorano {

// The message for a print that did not reach the printer: what happened, the printer (or that
// none is chosen), the system's own words as a last detail line, and in a group run the
// member at which the run stopped and how many went before it.
QString PrintFailureText(const QString& printer, const DeliveryFailure& failure,
                         const QString& stoppedAtMember = {}, int printedBefore = 0);

} // namespace sorano
