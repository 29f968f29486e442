#pragma once

#include "core/Cp932Text.h"

#include <QString>

namespace sorano {

// What the postal-code search is started with: the caption of the window that asked, and the
// postal code as typed there (empty when none was passed).
struct PostcodeSearchRequest {
    QString caption;
    QString typedCode;
};

// Reads the search's argument: the caption, then ">>>" and the code as typed, or the caption
// alone.
PostcodeSearchRequest ParsePostcodeSearchArgument(const QString& argument);

// The file the search leaves its result in, in the data folder.
inline constexpr char PostcodeResultFileName[] = "lumC.sys";

// Writes "lumC.sys": the postal code ("100-0005"), a comma, then the address in one item
// (quoted when it holds a comma), code page 932, CR LF.
WriteResult WritePostcodeResult(const QString& dataFolder, const QString& postalCode,
                                const QString& address);

} // namespace sorano

namespace sorano {

class Dialogs;

// Hands a chosen result back to the window that asked: writes "lumC.sys" in the data folder,
// then sends that window Shift+F9 ("120_1") so that it takes the result. When the file cannot
// be written, or no window of that caption answers (the file then stays for a later pickup),
// the user is told. False when the result did not reach the window.
bool HandBackPostcode(const QString& dataFolder, const QString& caption, const QString& postalCode,
                      const QString& address, Dialogs& dialogs);

// The search's own name, in its window and messages.
inline constexpr char PostcodeSearchTitle[] = "郵便番号検索";

} // namespace sorano
