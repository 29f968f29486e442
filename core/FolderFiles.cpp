#include "core/FolderFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>

#include <algorithm>

namespace sorano {

bool FileExistsIgnoringCase(const QString& folder, const QString& name) {
    if (QFileInfo(folder + u'/' + name).isFile())
        return true;
    // The folder's names, listed again only when the folder changes: a long run asks this of
    // every slip.
    struct Listing {
        QDateTime changed;
        QStringList files;
    };
    static QMutex mutex;
    static QHash<QString, Listing> listings;
    const QDateTime changed = QFileInfo(folder).lastModified();
    QMutexLocker lock(&mutex);
    Listing& listing = listings[folder];
    // A folder changed in the last moments may change again within its clock's step: listed
    // each time until it has been still for a while.
    const bool settled = changed.isValid() && changed.secsTo(QDateTime::currentDateTime()) > 2;
    if (!settled || listing.changed != changed)
        listing = {changed, QDir(folder).entryList(QDir::Files | QDir::Hidden)};
    return std::any_of(listing.files.cbegin(), listing.files.cend(),
                       [&](const QString& file) { return file.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace sorano
