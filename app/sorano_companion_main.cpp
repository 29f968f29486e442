// sorano-companion: plays the part of a program of the family in remote key messages.
//   sorano-companion send TITLE TEXT   exit 0 when handled, 1 when no window has TITLE,
//                                      2 when it was not answered or refused
//   sorano-companion listen TITLE      answers as the window TITLE; prints each text received

#include "companions/RemoteKeySender.h"
#include "companions/RemoteKeyServer.h"
#include "core/CommandLine.h"
#include "core/ProgramVersion.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(
        sorano::VersionNumber());
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the part of a program of the family in remote key messages.\n"
        "  send TITLE TEXT  sends TEXT to the window TITLE; exit 0 when handled, 1 when no\n"
        "                   window has TITLE, 2 when it was not answered or refused\n"
        "  listen TITLE     receives as the window TITLE and prints each text received"));
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("send or listen"));
    parser.addPositionalArgument(QStringLiteral("TITLE"), QStringLiteral("the window's title"));
    parser.addPositionalArgument(QStringLiteral("TEXT"), QStringLiteral("the text to send"),
                                 QStringLiteral("[TEXT]"));
    // A value from ParseCommandLine ends main with that value as the exit code; nullopt lets the
    // positional arguments be read.
    if (const std::optional<int> wrong =
            sorano::ParseCommandLine(parser, app.arguments(), QStringLiteral("sorano-companion")))
        return *wrong;
    const QStringList args = parser.positionalArguments();
    // Both forms check the exact word count, so "send TITLE" without TEXT, or either form with
    // extra words, reaches the usage message.
    if (args.size() == 3 && args[0] == "send") {
        switch (sorano::SendRemoteKey(args[1], args[2])) {
        case sorano::SendOutcome::Handled:
            return 0;
        case sorano::SendOutcome::NoWindow:
            return 1;
        case sorano::SendOutcome::NotAnswered:
            err << "sorano-companion: the window did not answer\n";
            return 2;
        case sorano::SendOutcome::Refused:
            err << "sorano-companion: the message was refused\n";
            return 2;
        }
    }
    if (args.size() == 2 && args[0] == "listen") {
        sorano::RemoteKeyServer server(args[1]);
        // The lambda opens a fresh stream on stdout for each text, and endl flushes it, so each
        // text shows at once even when the output is piped.
        QObject::connect(&server, &sorano::RemoteKeyServer::textReceived, [](const QString& text) {
            QTextStream out(stdout);
            out << text << Qt::endl;
        });
        // When the server cannot listen, main exits with 2 without entering the event loop, and
        // errorString gives the reason.
        if (!server.listen()) {
            err << "sorano-companion: cannot receive as " << args[1] << ": " << server.errorString()
                << '\n';
            return 2;
        }
        // The server lives on main's stack, so it receives only while exec runs; main returns the
        // loop's exit code.
        return app.exec();
    }
    err << "sorano-companion: usage: sorano-companion send TITLE TEXT | sorano-companion listen "
           "TITLE (see sorano-companion --help)\n";
    return 2;
}
