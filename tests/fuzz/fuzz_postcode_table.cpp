// The compact postal-code table of the program folder: any bytes, and any body behind a
// valid head, so that the checks of every count and offset are reached.

#include "postal/PostcodeTable.h"
#include "postal/PostcodeTableFile.h"

#include <QByteArray>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] & 1) {
        const QByteArray body = bytes;
        bytes = QByteArray(sorano::PostcodeFileMagic, 4) + QByteArray("\2\0\0\0", 4) + qCompress(body, 1);
    }
    const std::optional<sorano::PostcodeTable> table =
        sorano::PostcodeTable::fromBytes(bytes, QStringLiteral("fuzz"));
    if (table) {
        table->lookup(u"1");
        table->lookup(u"1000005");
        table->search({QStringLiteral("町")}, 50);
        table->matchAddress(QStringLiteral("東京都千代田区丸の内1-1"), 50);
        (void)table->dataDate();
    }
    return 0;
}
