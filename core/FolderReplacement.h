#pragma once

#include "core/WriteResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace sorano {

// A folder of many small files written as a whole: a new folder beside it is filled without a
// sync for each file, the file system is synced once, and the new folder then takes the old
// one's place in one step (an atomic exchange where the file system offers it). A crash
// leaves the old folder or the new one, never a mix; a failure leaves the old one as it was.
class FolderReplacement {
public:
    // Starts the new folder (private to the user) beside `folder`.
    explicit FolderReplacement(QString folder);
    ~FolderReplacement(); // a replacement not committed is removed
    FolderReplacement(const FolderReplacement&) = delete;
    FolderReplacement& operator=(const FolderReplacement&) = delete;

    // Writes one file of the new folder (mode 0600), plainly.
    WriteResult write(const QString& name, const QByteArray& bytes);
    // Syncs the new folder's files and puts it in the old one's place.
    WriteResult commit();

private:
    QString folder_;
    QString work_;
    QString error_;
};

} // namespace sorano
