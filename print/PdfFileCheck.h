#pragma once

#include <QString>

namespace sorano {

// Whether the PDF file at `path` was written to its end: its last cross-reference offset
// points inside the file at a cross-reference table, and the end-of-file mark follows. A
// file cut short by a full disk fails this, whatever its first part holds.
bool PdfFileIsWhole(const QString& path);

} // namespace sorano
