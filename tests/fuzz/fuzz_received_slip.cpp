// "mem5r.sys" as the address book reads it: the slip that Sorano handed over.

#include "FuzzSupport.h"
#include "addressbook/ReceivedSlip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("mem5r.sys"), data, size);
    (void)sorano::ReadReceivedSlip(fuzz::Folder());
    return 0;
}
