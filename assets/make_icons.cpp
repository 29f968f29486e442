// Draws the program's icon as PNG files of the usual sizes, for installing: make_icons FOLDER
// writes FOLDER/SIZExSIZE/apps/sorano.png for each size.

#include "assets/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    const QString folder = app.arguments().at(1);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString sized = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(sized) || !sorano::DrawProgramIcon(size).save(sized + "/sorano.png"))
            return 1;
    }
    return 0;
}
