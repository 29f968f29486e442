/*
 * Turns the bytes of an order file into rows of cells. DecodeCsvBytes settles the encoding, or
 * names the first line that cannot be read. CsvSeparator picks a comma or a tab from the first
 * line. ReadRecord is a quote-aware scanner shared by ParseCsv and ReadCsvTable: it reads one
 * record while moving a position and a line counter that its caller owns. ReadCsvTable takes the
 * first non-blank record as headers and sorts the rest into rows and broken records, going back to
 * the next physical line after an unbalanced quote.
 */
#include "addressbook/CsvText.h"

#include "core/Cp932Text.h"

#include <QStringDecoder>

namespace sorano {

namespace {

// A decode that flags an error, or whose text holds U+FFFD, is not UTF-8; a file carrying a
// literal replacement character is therefore also refused as UTF-8.
bool IsUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && !text.contains(QChar::ReplacementCharacter);
}

// The first line (1-based) that `reads` refuses, or 0.
template <typename Reads>
int FirstBadLine(QByteArrayView bytes, Reads reads) {
    int line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        if (!reads(bytes.sliced(start, end - start)))
            return line;
        start = end + 1;
    }
    return 0;
}

} // namespace

// UTF-8 is tried before code page 932, so plain ASCII comes out as Utf8, the default encoding. A
// file that starts with the byte-order mark is tried only as UTF-8.
CsvDecoding DecodeCsvBytes(const QByteArray& bytes) {
    CsvDecoding decoding;
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF")) {
        body = body.sliced(3);
        if (IsUtf8(body)) {
            decoding.text = QString::fromUtf8(body);
            return decoding;
        }
    } else if (IsUtf8(body)) {
        decoding.text = QString::fromUtf8(body);
        return decoding;
    } else if (const std::optional<QString> text = DecodeCp932Strictly(body)) {
        decoding.text = *text;
        decoding.encoding = CsvDecoding::Encoding::Cp932;
        return decoding;
    }
    // Neither: name the line where the reading that gets further stops.
    decoding.badLine = std::max(FirstBadLine(body, IsUtf8), FirstBadLine(body, [](QByteArrayView line) {
                                    return DecodeCp932Strictly(line).has_value();
                                }));
    // A file whose every line reads on its own still gets a line to name.
    if (decoding.badLine == 0)
        decoding.badLine = 1;
    return decoding;
}

// Only the first line decides. For example, "名前\t住所" gives a tab, while "名前,住所\tメモ" gives a comma.
QChar CsvSeparator(const QString& text) {
    const qsizetype end = text.indexOf(u'\n');
    const QString firstLine = end < 0 ? text : text.left(end);
    return firstLine.contains(u'\t') && !firstLine.contains(u',') ? QChar(u'\t') : QChar(u',');
}

namespace {

// One record read from `pos`: its cells, whether a quoted cell ran over a line end, and
// whether a quote was still open at the end of the text. `pos` moves past the record's line
// end and `line` counts the lines passed.
struct RecordRead {
    QStringList cells;
    // Set when a line break inside quotes was passed, so the record ends on a later line than it
    // starts.
    bool spansLines = false;
    bool unterminated = false;
};

// A quote opens quoting only as a cell's first character; elsewhere it is kept, so ab"c stays
// ab"c. Inside quotes, "" gives one quote and a single quote closes the cell. Text after the
// closing quote joins the same cell, so "ab"c gives abc.
RecordRead ReadRecord(const QString& text, qsizetype& pos, int& line, QChar separator) {
    RecordRead read;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    const auto endCell = [&] {
        read.cells << cell;
        cell.clear();
        cellStarted = false;
    };
    while (pos < text.size()) {
        const QChar c = text[pos++];
        if (quoted) {
            if (c == u'"') {
                if (pos < text.size() && text[pos] == u'"') {
                    cell += u'"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                // Each break inside quotes is counted once: an LF, or a CR not followed by LF. The
                // CR of a CR LF is left for its LF to count.
                if (c == u'\n' || (c == u'\r' && !(pos < text.size() && text[pos] == u'\n'))) {
                    ++line;
                    read.spansLines = true;
                }
                // A CR LF inside a cell is kept as a lone LF.
                if (!(c == u'\r' && pos < text.size() && text[pos] == u'\n'))
                    cell += c;
            }
        } else if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            // Outside quotes, CR, LF or CR LF ends the record, and CR LF is taken as one break.
            if (c == u'\r' && pos < text.size() && text[pos] == u'\n')
                ++pos;
            ++line;
            endCell();
            return read;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    // At the end of the text the last cell is still kept, even with a quote open. A text ending in
    // a line break yields no extra record, because callers stop when `pos` reaches the end.
    read.unterminated = quoted;
    endCell();
    return read;
}

bool IsBlankRecord(const QStringList& cells) {
    // An empty line reads as one empty cell. A line of separators such as ",," gives three empty
    // cells and is not blank.
    return cells.size() == 1 && cells[0].isEmpty();
}

// Where the physical line after the one at `pos` begins.
qsizetype NextLine(const QString& text, qsizetype pos) {
    // Skips to the end of the physical line, then past one CR, LF or CR LF.
    while (pos < text.size() && text[pos] != u'\r' && text[pos] != u'\n')
        ++pos;
    if (pos < text.size() && text[pos] == u'\r')
        ++pos;
    if (pos < text.size() && text[pos] == u'\n')
        ++pos;
    return pos;
}

} // namespace

// No record is refused here: an open quote just yields what was read, and each record keeps the
// line it started on.
QList<CsvRecord> ParseCsv(const QString& text, QChar separator) {
    QList<CsvRecord> records;
    qsizetype pos = 0;
    int line = 1;
    while (pos < text.size()) {
        const int first = line;
        RecordRead read = ReadRecord(text, pos, line, separator);
        if (!IsBlankRecord(read.cells))
            records << CsvRecord{first, std::move(read.cells), {}};
    }
    return records;
}

CsvTable ReadCsvTable(const QString& text) {
    CsvTable table;
    const QChar separator = CsvSeparator(text);
    qsizetype pos = 0;
    int line = 1;
    // Leading blank lines are skipped. An all-blank text leaves the headers empty and reads no
    // rows.
    while (pos < text.size() && table.headers.isEmpty()) {
        RecordRead read = ReadRecord(text, pos, line, separator);
        if (!IsBlankRecord(read.cells))
            table.headers = std::move(read.cells);
    }
    while (pos < text.size()) {
        const qsizetype start = pos;
        const int first = line;
        RecordRead read = ReadRecord(text, pos, line, separator);
        if (IsBlankRecord(read.cells))
            continue;
        QString problem;
        if (read.unterminated) {
            problem = QStringLiteral("引用符（\"）が閉じていません");
        } else if (read.spansLines && read.cells.size() != table.headers.size()) {
            problem = QStringLiteral("引用符（\"）の中の改行で列の数が見出しと合いません");
        } else if (read.cells.size() > table.headers.size()) {
            problem = QStringLiteral("列が見出しより多くあります（%1 列、見出しは %2 列）")
                          .arg(read.cells.size())
                          .arg(table.headers.size());
            table.broken << CsvRecord{first, {}, problem};
            continue;
        }
        if (!problem.isEmpty()) {
            // Rejected from its first line; reading starts again on the line after it.
            table.broken << CsvRecord{first, {}, problem};
            // `start` is this record's first physical line, so reading resumes on line first + 1
            // and the lines a stray quote swallowed are read again as rows.
            pos = NextLine(text, start);
            line = first + 1;
            continue;
        }
        table.rows << CsvRecord{first, std::move(read.cells), {}};
    }
    return table;
}

} // namespace sorano
