/*
 * Each method returns whether Qt could start the program or hand the file or address to the
 * desktop.
 */
#include "editor/QtLauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace sorano {

bool QtLauncher::startProgram(const QString& program, const QString& argument,
                              const QString& workingFolder) {
    return QProcess::startDetached(program, QStringList{argument}, workingFolder);
}

bool QtLauncher::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtLauncher::openUrl(const QString& address) {
    // fromUserInput also accepts loose forms such as a host name without a scheme.
    return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void QtLauncher::activateWindow(const QString&) {}

} // namespace sorano
