#pragma once

#include <QString>

namespace sorano {

// A shop's customers are nobody else's business: the folders our programs keep data in
// (the data folder, "Mem_Data") and the files they make there are the user's alone.

// Makes `folder` (and any missing parent) with mode 0700; a folder of this user that is
// found open to others is closed to them, without a word. False when it is not a folder
// afterwards.
bool MakePrivateFolder(const QString& folder);

// Closes the file at `path` to other users (0600) when it is this user's and open to them.
void KeepFilePrivate(const QString& path);

} // namespace sorano
