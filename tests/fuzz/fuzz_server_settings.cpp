// "database.ini" in the data folder, as the programs read it before they connect: any bytes.

#include "FuzzSupport.h"
#include "storage/ServerSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput(QStringLiteral("database.ini"), data, size);
    QString problem;
    if (const std::optional<sorano::ServerSettings> settings = sorano::ReadServerSettings(fuzz::Folder(), &problem))
        (void)settings->description();
    return 0;
}
