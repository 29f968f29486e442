#pragma once

#include "application/PrintJournal.h"
#include "core/Cp932Text.h"

namespace sorano {

// Writes journal rows as CSV (a line of column names, then a row each, CR LF, fields quoted
// where they hold a comma, a quote or a line break), in code page 932 or UTF-8.
WriteResult WriteJournalCsv(const QList<JournalEntry>& rows, const QString& path, bool cp932);

} // namespace sorano
