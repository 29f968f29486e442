// Slip files and the state file: any bytes are read without stopping, and what they put into
// the slip can always be written again.

#include "FuzzSupport.h"
#include "documents/SlipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Desk desk;
    desk.settings.setPrinters({QStringLiteral("Sorano_PDF"), QStringLiteral("Office")});
    const bool stateFile = size > 0 && (data[0] & 1);
    const QString path =
        stateFile ? desk.workspace.folders.stateFile : fuzz::Folder() + QStringLiteral("/slip.txt");
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    sorano::LoadSlipFile(path, desk.workspace);
    if (!sorano::SaveSlipFile(fuzz::Folder() + QStringLiteral("/again.txt"), desk.record,
                              desk.settings))
        std::abort();
    return 0;
}
