// "kivana.ini": the seller and the tax rounding, from any bytes.

#include "FuzzSupport.h"
#include "deliverynote/SellerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("kivana.ini"), data, size);
    const sorano::NoteSettings settings = sorano::ReadNoteSettings(fuzz::Folder());
    (void)sorano::RegistrationNumberProblem(settings.seller.registrationNumber);
    return 0;
}
