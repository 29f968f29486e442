// "fromSR.sys" and "kv_gift.sys" as the delivery notes read them: the first half of the input
// is the one, the rest the other.

#include "FuzzSupport.h"
#include "deliverynote/NoteHandoff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t half = size / 2;
    fuzz::WriteInput(QStringLiteral("fromSR.sys"), data, half);
    fuzz::WriteInput(QStringLiteral("kv_gift.sys"), data + half, size - half);
    (void)sorano::ReadNoteHandoff(fuzz::Folder());
    return 0;
}
