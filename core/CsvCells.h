#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

// One record of a CSV file we write, without its line end: cells that hold a comma, a quote or
// a line break are quoted. A cell that a spreadsheet would take for a formula (one beginning
// with = + - @, a tab or a CR) is written with a ' in front, so that opening the file never
// runs what a customer typed.
QString CsvRecordText(const QStringList& cells);

// The byte-order mark that Japanese spreadsheet programs need to read a UTF-8 file as UTF-8.
inline constexpr char Utf8ByteOrderMark[] = "\xEF\xBB\xBF";

} // namespace sorano
