// Sorano: fills in and prints a courier's preprinted home-delivery slips.

#include "core/Clock.h"
#include "editor/QtTranslations.h"
#include "core/ProgramVersion.h"
#include "application/Session.h"
#include "core/SlipFolders.h"
#include "assets/ProgramIcon.h"
#include "companions/SingleInstance.h"
#include "editor/MainWindow.h"
#include "editor/QtDialogs.h"
#include "editor/QtLauncher.h"
#include "editor/TerminationSignals.h"
#include "print/PrintFonts.h"
#include "print/QtPrinterCatalog.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // One window: a later start hands its command line to the running one.
    sorano::SingleInstance instance(QStringLiteral("sorano"));
    if (instance.handOver(app.arguments().value(1)))
        return 0;
    // No display name: the toolkit would add it to every message window's title, and each
    // message has a title of its own.
    app.setWindowIcon(QIcon(QPixmap::fromImage(sorano::DrawProgramIcon(256))));
    sorano::InstallFontSubstitutes();
    sorano::InstallQtTranslations(app); // the standard buttons and dialogs in Japanese
    const sorano::TerminationSignals termination;

    sorano::SlipRecord record;
    sorano::PrintSettings settings;
    sorano::QtDialogs dialogs;
    sorano::SlipWorkspace workspace{record, settings, dialogs, {}};
    sorano::QtLauncher launcher;
    sorano::MainWindow window(workspace, launcher);
    dialogs.setParent(&window);

    const sorano::QtPrinterCatalog printers;
    const sorano::SystemClock clock;
    sorano::Session session(workspace, window, printers, clock, sorano::SystemPlatformFolders());
    window.setSession(&session);
    if (session.start(app.arguments().mid(1)) == sorano::Session::Start::Quit)
        return 0;

    QObject::connect(&instance, &sorano::SingleInstance::argumentReceived, &window,
                     &sorano::MainWindow::receiveCommandLine);
    window.show();
    // For the start-up benchmark: end as soon as the window has been shown.
    if (qEnvironmentVariableIsSet("SORANO_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &app, [&window] { window.close(); });
    return app.exec();
}
