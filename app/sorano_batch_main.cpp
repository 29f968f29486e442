// sorano-batch: prints slip files without a window.
//   sorano-batch [-o FILE.pdf | -P PRINTER] [-n COPIES] SLIPFILE...
//   sorano-batch [-o FILE.pdf | -P PRINTER] [-n COPIES] --group FOLDER [--order FILE] SLIPFILE
// Exit code 0 when every slip was printed, 2 with one line on stderr when not.

#include "core/ProgramVersion.h"
#include "core/SlipFolders.h"
#include "application/BatchPrint.h"
#include "print/PrintFonts.h"
#include "print/QtPrinterCatalog.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

namespace {

// The toolkit's own notes (a missing runtime folder, a painter that did not start) are not for
// the user: the run ends with one line of its own when something fails.
void QuietToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        QTextStream(stderr) << message << '\n';
}

} // namespace

int main(int argc, char* argv[]) {
    qInstallMessageHandler(QuietToolkitMessages);
    // Headless: no display is needed to lay out and print.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    sorano::InstallFontSubstitutes();

    QGuiApplication::setApplicationVersion(
        sorano::VersionNumber());

    QTextStream err(stderr);
    QCommandLineParser parser;
    sorano::DescribeBatchCommandLine(parser);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QString error;
    if (!parser.parse(app.arguments()))
        error = parser.errorText();
    else if (parser.isSet(help))
        parser.showHelp(0);
    else if (parser.isSet(version))
        parser.showVersion();
    const auto request = error.isEmpty() ? sorano::BatchRequestFrom(parser, error) : std::nullopt;
    if (!request) {
        err << "sorano-batch: " << error << " (see sorano-batch --help)\n";
        return 2;
    }
    const QString failure = sorano::RunBatchPrint(*request, sorano::QtPrinterCatalog(),
                                                  sorano::SystemPlatformFolders().programFolder);
    if (!failure.isEmpty()) {
        err << "sorano-batch: " << failure << '\n';
        return 2;
    }
    return 0;
}
