// "pwpath.txt": any first line names a base folder or none, and the reader always answers.

#include "FuzzSupport.h"
#include "core/SlipFolders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("pwpath.txt"), data, size);
    const QString base = sorano::ReadBaseFolder(fuzz::Folder() + u'/');
    if (base.isEmpty())
        std::abort();
    return 0;
}
