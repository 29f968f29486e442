/*
 * Builds one CSV record: each cell gets its formula guard first, then quoting when needed, and the
 * cells are joined by commas.
 */
#include "core/CsvCells.h"

namespace sorano {

namespace {

bool ReadsAsFormula(const QString& cell) {
    if (cell.isEmpty())
        return false;
    switch (cell.front().unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

} // namespace

QString CsvRecordText(const QStringList& cells) {
    QStringList written;
    written.reserve(cells.size());
    for (const QString& cell : cells) {
        QString text = ReadsAsFormula(cell) ? u'\'' + cell : cell;
        // The apostrophe goes in before quoting, so the cell =1,2 becomes '=1,2 and is then
        // wrapped in double quotes as a whole.
        if (text.contains(u',') || text.contains(u'"') || text.contains(u'\n') ||
            text.contains(u'\r'))
            text = u'"' + text.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        written << text;
    }
    return written.join(u',');
}

} // namespace sorano
