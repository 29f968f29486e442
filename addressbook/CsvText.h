#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sorano {

// The text of a CSV file from a web shop, a spreadsheet or another address book: UTF-8 (with
// or without its byte-order mark) or code page 932, told apart by which of them reads every
// byte. A file that is neither gives no text and the first line that neither reads.
struct CsvDecoding {
    enum class Encoding { Utf8, Cp932 };
    std::optional<QString> text;
    Encoding encoding = Encoding::Utf8;
    int badLine = 0; // 1-based, when there is no text
};
CsvDecoding DecodeCsvBytes(const QByteArray& bytes);

// One record of a CSV file and the line of the file it starts on (1-based).
struct CsvRecord {
    int line = 0;
    QStringList cells;
};

// The records of CSV text by RFC 4180: cells separated by commas, records by CR LF or LF; a
// cell in double quotes may hold commas, line breaks and doubled quotes. Blank lines give no
// record.
QList<CsvRecord> ParseCsv(const QString& text);

} // namespace sorano
