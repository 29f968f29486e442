// An order CSV from a web shop or a spreadsheet: its encoding told, its records read, and each
// record made a contact under the columns its header names.

#include "addressbook/Contact.h"
#include "addressbook/ContactColumns.h"
#include "addressbook/ContactCsv.h"
#include "addressbook/CsvText.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const sorano::CsvDecoding decoded = sorano::DecodeCsvBytes(bytes);
    if (!decoded.text)
        return 0;
    const QList<sorano::CsvRecord> records = sorano::ParseCsv(*decoded.text);
    if (records.isEmpty())
        return 0;
    const auto fields = sorano::MapColumns(records.first().cells);
    for (const sorano::CsvRecord& record : records)
        (void)sorano::ContactFromCsv(record.cells, fields);
    (void)sorano::ReadCsvHeaders(bytes);
    // The order-file reader: headers by meaning, rows with broken ones refused alone.
    const sorano::CsvTable table = sorano::ReadCsvTable(*decoded.text);
    const auto mapped = sorano::MapColumns(table.headers);
    for (const sorano::CsvRecord& row : table.rows)
        (void)sorano::ContactFromCsv(row.cells, mapped);
    for (const QString& header : table.headers)
        (void)sorano::MeaningOfHeader(header);
    return 0;
}
