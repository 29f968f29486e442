/*
 * Formats the version for display; the minor part is zero-padded to two digits, so 23 and 5 give
 * "23.05".
 */
#include "core/ProgramVersion.h"

namespace sorano {

QString VersionNumber(int major, int minor) {
    return QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QChar(u'0'));
}

QString VersionLabel(int major, int minor) {
    return QStringLiteral("Ver. ") + VersionNumber(major, minor) + QStringLiteral("     ");
}

} // namespace sorano
