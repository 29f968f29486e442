// An issued document as the delivery notes keep it (JSON in their SQLite file), read back
// and summed.

#include "deliverynote/NoteJson.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<sorano::DeliveryNote> note = sorano::NoteFromJson(json)) {
        (void)sorano::SumNote(note->lines, note->rounding);
        (void)sorano::NoteTitle(*note);
        (void)sorano::NoteToJson(*note);
    }
    return 0;
}
