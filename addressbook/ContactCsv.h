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
class PostcodeTable;
struct Contact;

// A CSV row that was not imported: the line of the file it starts on, and why.
struct RejectedCsvRow {
    int line = 0;
    QString reason;
};

struct CsvImportReport {
    bool ok = false;  // false: nothing was read (error says why)
    QString error;
    int imported = 0; // members of the group from this file
    QList<RejectedCsvRow> rejected;
    // Rows imported with something to look at: a character the slip cannot print, an order
    // that differs from the stored contact, a customer repeated within the file.
    QList<RejectedCsvRow> warnings;
    QStringList unusedColumns; // headers of the columns that nothing was taken from
};

// The longest value taken from a cell; a row with a longer one is refused.
inline constexpr int MaxCsvValueLength = 200;

// The headers of a CSV file (its first record) and its first rows, or an error when it
// cannot be read.
struct CsvHeaders {
    QStringList headers;
    QList<QStringList> firstRows; // up to three
    QString error;
};
CsvHeaders ReadCsvHeaders(const QByteArray& bytes);
// How much of a file ReadCsvHeaders needs to be given.
inline constexpr qint64 MaxCsvPreviewBytes = 1024 * 1024;

// A contact from one CSV record under the columns' fields. Each value is taken as platforms
// and spreadsheets write it: a leading ' dropped, line breaks made blanks, look-alikes put as
// their code page 932 twins. Names are joined surname first and lose a closing 様, 御中, 殿
// or さま; the department follows the company. The postal code is written 123-4567 from any
// width or hyphen; a telephone number is made half-width with its hyphens kept, an
// international one (+81 …) written as dialled at home. The address is written in Japanese
// order, prefecture (by name, English name or code) and city first; one longer than a slip
// line is laid over the three lines.
Contact ContactFromCsv(const QStringList& cells, const QList<std::optional<ContactField>>& fields);

// The postal code written 123-4567 when it is seven digits in any width or hyphen form; else
// as it was typed, made half-width.
QString PostalCodeText(const QString& text);
// A telephone number in half-width with its hyphens kept; +81 numbers as dialled at home.
QString PhoneText(const QString& text);

// Imports the contacts of a CSV (or tab-delimited) order file into the group `groupName`
// (made when missing): each row with a name and an address becomes a member, and after the
// import exactly the rows of this file are the group's marked members; earlier members stay,
// unmarked. Nothing stored is lost: a row that only adds to a stored contact (same name,
// postal code and all it says) fills that contact's empty fields; a row that differs becomes
// a contact of its own, so the slip prints what the order says, and a warning says so. A
// customer repeated within the file is one member. Broken rows, and rows with a value over
// MaxCsvValueLength, are refused alone. Columns are mapped by their headers, `chosen` first.
// All or nothing: a failure to store leaves the book as it was.
// With the national postal table, a postal code that does not exist, or an address that
// begins with neither its prefecture and city nor its city, is a warning; an address that
// begins with the code's town, without prefecture and city, is completed from the code.
CsvImportReport ImportContactsCsv(AddressBook& book, const QByteArray& bytes,
                                  const QString& groupName,
                                  const QHash<QString, ContactField>& chosen = {},
                                  const PostcodeTable* postcodes = nullptr);

// Writes the members of a group as CSV, with a header line, in code page 932 or UTF-8 (with
// its byte-order mark, as spreadsheets expect).
// The largest CSV file imported.
inline constexpr qint64 MaxCsvFileBytes = 256LL * 1024 * 1024;

// The bytes of the CSV file at `path`: a regular file of at most MaxCsvFileBytes. Nothing,
// with the reason in `error`, for a device, a folder, a missing or a larger file.
std::optional<QByteArray> ReadCsvFile(const QString& path, QString& error);

WriteResult ExportContactsCsv(const QList<Contact>& contacts, const QString& path, bool utf8);

} // namespace sorano
