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

// One record of a CSV file and the line of the file it starts on (1-based); for a record that
// could not be read, why.
struct CsvRecord {
    int line = 0;
    QStringList cells;
    QString problem;
};

// The records of CSV text by RFC 4180: cells separated by commas (or tabs), records by CR LF,
// LF or CR; a cell in double quotes may hold separators, line breaks and doubled quotes.
// Blank lines give no record.
QList<CsvRecord> ParseCsv(const QString& text, QChar separator = u',');

// The separator of an order file: a tab when its first line holds tabs and no comma (the
// tab-delimited reports of some marketplaces), else a comma.
QChar CsvSeparator(const QString& text);

// An order file read as a table: the first record's cells as headers, then the rows. A row is
// broken, and read no further, when a quote is left open to the end, when a row that runs
// over lines inside quotes does not come out with the header's number of cells (a quote left
// open that a later quote closes), or when it has more cells than the header; reading goes on
// from the line after a broken row's first line, so one stray quote costs one row.
struct CsvTable {
    QStringList headers;
    QList<CsvRecord> rows;
    QList<CsvRecord> broken; // line and problem, no cells
};
CsvTable ReadCsvTable(const QString& text);

} // namespace sorano
