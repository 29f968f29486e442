#pragma once

#include <QString>

namespace sorano {

// Whether `folder` holds a file named `name` in any letter case, as the marker files
// ("optionoff.txt", "name_Center.txt") are found on the platforms the program came from.
bool FileExistsIgnoringCase(const QString& folder, const QString& name);

} // namespace sorano
