// One file of the registry's postal-code data, as the build reads it: a JSONP call holding
// rows of codes, addresses, businesses and readings, cleaned and packed.

#include "postal/PostcodeSource.h"
#include "postal/PostcodeTable.h"
#include "postal/PostcodeTableFile.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<sorano::PostcodeRow> rows;
    QString date;
    if (sorano::ReadPostcodeSourceFile(bytes, rows, &date) && !rows.isEmpty() && rows.size() < 200) {
        const std::optional<sorano::PostcodeTable> table =
            sorano::PostcodeTable::fromBytes(sorano::PackPostcodeTable(rows, date), QStringLiteral("fuzz"));
        if (table)
            (void)table->search({rows.first().town}, 10);
    }
    return 0;
}
