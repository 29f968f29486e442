#pragma once

#include "application/PrintJournal.h"

namespace sorano {

struct SlipWorkspace;

// Puts the slip of journal row `row` into the workspace exactly as it was printed: every
// field, the kind, every mark, the offsets, the paper, the font and the copies. Nothing
// changes, and false comes back with the reason in `error`, when the journal does not hold
// the row's slip.
bool RestorePrintedSlip(PrintJournal& journal, const JournalEntry& row, SlipWorkspace& into,
                        QString& error);

} // namespace sorano
