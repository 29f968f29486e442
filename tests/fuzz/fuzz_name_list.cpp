// "pwMemNList.sys": the group's names as items separated by commas or line ends.

#include "FuzzSupport.h"
#include "companions/AddressBookFiles.h"
#include "core/InputItems.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int count = size > 0 ? data[0] % 64 : 0;
    const QString path = fuzz::WriteInput(QStringLiteral("pwMemNList.sys"), data, size);
    const QStringList items = sorano::ReadInputItems(sorano::ReadExchangeText(path), count);
    if (items.size() != count)
        std::abort();
    return 0;
}
