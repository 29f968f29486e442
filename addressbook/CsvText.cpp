#include "addressbook/CsvText.h"

#include "core/Cp932Text.h"

#include <QStringDecoder>

namespace sorano {

namespace {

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
    if (decoding.badLine == 0)
        decoding.badLine = 1;
    return decoding;
}

QList<CsvRecord> ParseCsv(const QString& text) {
    QList<CsvRecord> records;
    CsvRecord record;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    int line = 1;
    record.line = 1;
    const auto endCell = [&] {
        record.cells << cell;
        cell.clear();
        cellStarted = false;
    };
    const auto endRecord = [&] {
        endCell();
        if (!(record.cells.size() == 1 && record.cells[0].isEmpty()))
            records << record;
        record = CsvRecord{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                if (!(c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n'))
                    cell += c;
            }
        } else if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == u',') {
            endCell();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++line;
            endRecord();
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (!cell.isEmpty() || !record.cells.isEmpty() || quoted)
        endRecord();
    return records;
}

} // namespace sorano
