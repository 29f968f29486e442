#include "core/FolderFiles.h"

#include <QDir>
#include <QFileInfo>

namespace sorano {

bool FileExistsIgnoringCase(const QString& folder, const QString& name) {
    if (QFileInfo(folder + u'/' + name).isFile())
        return true;
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace sorano
