#include "core/ProgramVersion.h"

namespace sorano {

QString VersionLabel(int major, int minor) {
    return QStringLiteral("Ver. %1.%2     ").arg(major).arg(minor, 2, 10, QChar(u'0'));
}

} // namespace sorano
