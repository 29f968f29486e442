// sorano-batch: prints slip files without a window.
//   sorano-batch [-o FILE.pdf | -P PRINTER] [-n COPIES] SLIPFILE...
//   sorano-batch [-o FILE.pdf | -P PRINTER] [-n COPIES] --group FOLDER [--order FILE] SLIPFILE
// Exit code 0 when every slip was printed, 2 with one line on stderr when not.

#include "core/SlipFolders.h"
#include "print/BatchPrint.h"
#include "print/PrintFonts.h"
#include "print/QtPrinterCatalog.h"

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

    QTextStream err(stderr);
    QString error;
    const auto request = sorano::ParseBatchArguments(app.arguments().mid(1), error);
    if (!request) {
        err << "sorano-batch: " << error
            << " (usage: sorano-batch [-o FILE.pdf | -P PRINTER] [-n COPIES]"
               " [--group FOLDER [--order FILE]] SLIPFILE...)\n";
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
