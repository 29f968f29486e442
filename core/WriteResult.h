#pragma once

#include <QString>

namespace sorano {

// Outcome of writing a file: whole on disk, or the reason it is not.
struct WriteResult {
    bool ok = false;
    QString error;

    explicit operator bool() const { return ok; }
};

} // namespace sorano
