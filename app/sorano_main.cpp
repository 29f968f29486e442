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

#include "core/CommandLine.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <optional>
#include <QIcon>
#include <QPixmap>
#include <QTimer>

namespace {

// --help and --version are answered without a window, so they work without a display.
std::optional<int> AnswerWithoutWindow(int argc, char* argv[]) {
    if (sorano::WantsWindow(argc, argv))
        return std::nullopt;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sorano"));
    QCoreApplication::setApplicationVersion(sorano::VersionNumber());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Sorano 送り状印刷: fills in and prints a courier's preprinted home-delivery slips.\n"
        "Without an argument it opens its window with the slip last left in it; \"papp5\" takes the\n"
        "slip the address book handed over. Printing without a window: sorano-batch."));
    parser.addPositionalArgument(QStringLiteral("papp5"), QStringLiteral("Started by the address book."),
                                 QStringLiteral("[papp5]"));
    if (const std::optional<int> wrong = sorano::ParseCommandLine(parser, app.arguments(), QStringLiteral("sorano")))
        return wrong;
    QTextStream(stderr) << "sorano: the window takes no options (see sorano --help)\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = AnswerWithoutWindow(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sorano.Sorano")); // ties the window to its menu entry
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
