/*
 * Judges a PDF complete by reading at most its last 1024 bytes, taking the offset that follows the
 * last startxref, and checking that a cross-reference table or stream object starts at that
 * offset.
 */
#include "print/PdfFileCheck.h"

#include <QFile>

namespace sorano {

bool PdfFileIsWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    constexpr qint64 TailBytes = 1024;
    if (size < 16 || !file.seek(std::max<qint64>(0, size - TailBytes)))
        return false;
    const QByteArray tail = file.readAll().trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype mark = tail.lastIndexOf("startxref");
    if (mark < 0)
        return false;
    // The digits between startxref and the trailing %%EOF: for a tail ending
    // "startxref\n4711\n%%EOF" the slice, trimmed, is "4711".
    const QByteArray number =
        tail.mid(mark + 9, tail.size() - 5 - mark - 9).trimmed();
    bool ok = false;
    const qint64 offset = number.toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= size || !file.seek(offset))
        return false;
    const QByteArray table = file.read(4);
    // A cross-reference table, or the number of a cross-reference stream object.
    return table == "xref" || (!table.isEmpty() && table.at(0) >= '0' && table.at(0) <= '9');
}

} // namespace sorano
