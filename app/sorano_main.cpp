// Sorano: fills in and prints a courier's preprinted home-delivery slips.
// Until the slip window is in place, the program resolves its folders and reports them.

#include "core/SlipFolders.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const sorano::SlipFolders folders = sorano::ResolveSlipFolders(sorano::SystemPlatformFolders());
    QTextStream out(stdout);
    out << "Sorano Ver. " << SORANO_VERSION_MAJOR << '.'
        << QString::number(SORANO_VERSION_MINOR).rightJustified(2, u'0') << '\n'
        << "program folder: " << folders.programFolder << '\n'
        << "data folder:    " << folders.dataFolder << '\n'
        << "base folder:    " << folders.baseFolder << '\n'
        << "library root:   " << folders.libraryRoot << '\n'
        << "state file:     " << folders.stateFile << '\n';
    return 0;
}
