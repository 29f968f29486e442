// "lumC.sys" from the postal-code search: a postal code and an address, or less.

#include "FuzzSupport.h"
#include "companions/PostcodeLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Desk desk;
    desk.record.setField(2, QStringLiteral("東京都"));
    fuzz::WriteInput(QStringLiteral("data/lumC.sys"), data, size);
    sorano::PostcodeLink link(desk.record, desk.dialogs, desk.launcher, desk.workspace.folders,
                              [](int, bool) {});
    link.handleWindowKey(120, 1);
    link.launchPostcodeSearch(1, sorano::PostcodeLink::ShiftKey, sorano::PostcodeLink::LeftButton);
    return 0;
}
