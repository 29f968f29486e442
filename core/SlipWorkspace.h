#pragma once

#include "core/Dialogs.h"
#include "core/SlipFolders.h"
#include "core/SlipRecord.h"
#include "core/PrintSettings.h"

namespace sorano {

// What the slip's operations work on: the slip, the settings panel's values, the folders set
// at start-up, and the message boxes through which they talk to the user.
struct SlipWorkspace {
    SlipRecord& record;
    PrintSettings& settings;
    Dialogs& dialogs;
    SlipFolders folders;
};

} // namespace sorano
