/*
 * Shared command-line helpers: parsing that answers help and version and reports bad lines, a
 * pre-application check for window mode, and a handler passing only critical and fatal messages.
 */
#include "core/CommandLine.h"

#include <QTextStream>

namespace sorano {

std::optional<int> ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments,
                                    const QString& name) {
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(arguments)) {
        QTextStream(stderr) << name << ": " << parser.errorText() << " (see " << name << " --help)\n";
        return 2;
    }
    // showHelp and showVersion exit the process, so reaching the end means the line parsed and
    // neither option was set.
    if (parser.isSet(help))
        parser.showHelp(0);
    if (parser.isSet(version))
        parser.showVersion();
    return std::nullopt;
}

bool WantsWindow(int argc, char* argv[], const QStringList& commands) {
    // Starts at 1 to skip the program path; any argument starting with '-' or naming a listed
    // command means no window.
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' || commands.contains(QString::fromLocal8Bit(argv[i])))
            return false;
    return true;
}

void QuietToolkitMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg)
        QTextStream(stderr) << message << '\n';
}

} // namespace sorano
