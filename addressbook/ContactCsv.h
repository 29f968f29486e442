#pragma once

#include "addressbook/ContactColumns.h"
#include "core/Cp932Text.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace sorano {

class AddressBook;
struct Contact;

// A CSV row that was not imported: the line of the file it starts on, and why.
struct RejectedCsvRow {
    int line = 0;
    QString reason;
};

struct CsvImportReport {
    bool ok = false;  // false: nothing was read (error says why)
    QString error;
    int imported = 0;
    QList<RejectedCsvRow> rejected;
};

// The headers of a CSV file (its first record), or an error when it cannot be read.
struct CsvHeaders {
    QStringList headers;
    QString error;
};
CsvHeaders ReadCsvHeaders(const QByteArray& bytes);

// A contact from one CSV record under the columns' fields: postal codes and telephone
// numbers kept as text, their digits made half-width (a seven-digit postal code written
// 123-4567); an address longer than a slip line laid over the three lines.
Contact ContactFromCsv(const QStringList& cells, const QList<std::optional<ContactField>>& fields);

// Imports the contacts of a CSV file into the group `groupName` (made when missing): each
// row with a name and an address becomes a member, marked for printing, in file order. A
// contact already in the book (same name and postal code) is updated rather than doubled.
// Columns are mapped by their headers, `chosen` first. All or nothing: a failure to store
// leaves the book as it was.
CsvImportReport ImportContactsCsv(AddressBook& book, const QByteArray& bytes,
                                  const QString& groupName,
                                  const QHash<QString, ContactField>& chosen = {});

// Writes the members of a group as CSV, with a header line, in code page 932 or UTF-8 (with
// its byte-order mark, as spreadsheets expect).
// The largest CSV file imported.
inline constexpr qint64 MaxCsvFileBytes = 256LL * 1024 * 1024;

// The bytes of the CSV file at `path`: a regular file of at most MaxCsvFileBytes. Nothing,
// with the reason in `error`, for a device, a folder, a missing or a larger file.
std::optional<QByteArray> ReadCsvFile(const QString& path, QString& error);

WriteResult ExportContactsCsv(const QList<Contact>& contacts, const QString& path, bool utf8);

} // namespace sorano
