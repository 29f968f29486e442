#pragma once

#include "core/SlipChecks.h"

#include <QList>
#include <QString>

namespace sorano {

class LabelBuff;
class PrintSettings;
class SlipRecord;

// The smallest size a fitted text may shrink to and still be read on the form.
inline constexpr double SmallestReadablePoints = 6;

// Looks at the slip as it would print, drawn on a surface that only measures: texts that had
// to shrink below 6 pt to fit their place, and characters that the print font has no picture
// for. Each problem names the box whose text it is, where that can be told.
QList<SlipProblem> CheckPrintedTexts(const SlipRecord& record, const PrintSettings& settings,
                                     const LabelBuff& labelBuff, const QString& programFolder);

} // namespace sorano
