#pragma once

#include "application/PrintJournal.h"
#include "core/Cp932Text.h"

namespace sorano {

// Writes journal rows as CSV: a line of column names, then a row each, CR LF, with the status
// and source in the user's words; in code page 932, or in UTF-8 with its byte-order mark.
WriteResult WriteJournalCsv(const QList<JournalEntry>& rows, const QString& path, bool cp932);

} // namespace sorano
