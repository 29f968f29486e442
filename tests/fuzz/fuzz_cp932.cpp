// The code page 932 codec: any bytes decode, and what they decode to encodes back to bytes
// that decode to the same text.

#include "FuzzSupport.h"
#include "core/Cp932Text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        sorano::DecodeCp932(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const std::optional<QByteArray> bytes = sorano::EncodeCp932(text);
    if (!bytes || sorano::DecodeCp932(*bytes) != text)
        std::abort();
    return 0;
}
