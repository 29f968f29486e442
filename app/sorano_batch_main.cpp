// sorano-batch: prints slip files without a window.
//   sorano-batch [-o FILE.pdf [--as-printer NAME] | -P PRINTER] [-n COPIES] SLIPFILE...
//   sorano-batch [-o FILE.pdf | -P PRINTER] [-n COPIES] --group FOLDER [--order FILE] [SLIPFILE]
//   sorano-batch [-o FILE.pdf | -P PRINTER] --test-sheet [SLIPFILE]
//   sorano-batch --proof -o FILE.pdf [--group FOLDER] SLIPFILE...
//   sorano-batch --check SLIPFILE...
// Exit code 0 when every slip was printed, 2 with one line on stderr when not; with --check,
// 3 when a problem was found (2 when a file cannot be read).

#include "core/CommandLine.h"
#include "core/ProgramVersion.h"
#include "core/SlipFolders.h"
#include "application/BatchPrint.h"
#include "core/PrintSettings.h"
#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "print/PrintFonts.h"
#include "print/QtPrinterCatalog.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

namespace {

// The toolkit's own notes (a missing runtime folder, a painter that did not start) are not for
// the user: the run ends with one line of its own when something fails.
void DescribeCommandLine(QCommandLineParser& parser) {
    // Help and version are added by main instead, so that their option objects can be tested after
    // parsing.
    parser.setApplicationDescription(
        QStringLiteral("Prints slip files without a window, as one document. Exit code 0 when "
                       "every slip was printed, 2 with one line on stderr when not."));
    // RequestFrom and main read these options by the same names, so renaming one here means
    // changing those lookups too.
    parser.addOptions({
        {"o", QStringLiteral("Write a PDF file instead of printing."), QStringLiteral("FILE.pdf")},
        {"P", QStringLiteral("Print on this printer instead of the one the first slip file names."),
         QStringLiteral("PRINTER")},
        {"n", QStringLiteral("Copies of each slip."), QStringLiteral("COPIES"),
         QStringLiteral("1")},
        {"group",
         QStringLiteral("Print the slip once for every marked member of this address-book group "
                        "folder. Without a slip file, the slip last left in the window is used "
                        "(a blank slip when there is none)."),
         QStringLiteral("FOLDER")},
        {"order", QStringLiteral("The group members' order, in the address book's list form."),
         QStringLiteral("FILE")},
        {"as-printer",
         QStringLiteral("With -o, move the PDF by this printer's correction, as it would print."),
         QStringLiteral("NAME")},
        {"test-sheet",
         QStringLiteral("Print the alignment sheet (of the slip file's kind and paper, when one "
                        "is given) instead of slips.")},
        {"no-journal", QStringLiteral("Do not keep the printed slips in the print journal.")},
        {"proof",
         QStringLiteral("With -o, write the preview's pages instead of the print: the form's boxes as "
                        "the layout places them, the texts at their nominal places, and a red frame "
                        "around each text that leaves its box or shrinks below 6 pt.")},
        {"from",
         QStringLiteral("With --group, start at the N-th marked member of the run's order."),
         QStringLiteral("N")},
        {"journal",
         QStringLiteral("Print nothing; write the print journal's rows as tab-separated text.")},
        {"since", QStringLiteral("With --journal, only the rows printed on or after DATE."),
         QStringLiteral("YYYY-MM-DD")},
        {"check",
         QStringLiteral("Print nothing; list the problems that the check before printing finds "
                        "(\"FILE: item: problem\"), exit 3 when there are any.")},
    });
    parser.addPositionalArgument(QStringLiteral("SLIPFILE"), QStringLiteral("Slip files to print."),
                                 QStringLiteral("SLIPFILE..."));
}

// Turns the parsed options into a BatchRequest. On the first rule broken it sets error and returns
// nullopt, and the rules are checked in a fixed order, so the message always names the first
// conflict.
std::optional<sorano::BatchRequest> RequestFrom(const QCommandLineParser& parser, QString& error) {
    sorano::BatchRequest request;
    request.pdfPath = parser.value("o");
    request.printerName = parser.value("P");
    // The copies text is kept as given; only its value is checked here.
    request.copies = parser.value("n");
    bool whole = false;
    // trimmed lets " 3" through; toInt fails on "2.5" or "3x". Then "0" or "1000" fails the 1–999
    // range, while "999" passes.
    const int copies = request.copies.trimmed().toInt(&whole);
    if (!whole || copies < 1 || copies > 999) {
        error = QStringLiteral("-n takes a whole number of copies from 1 to 999");
        return std::nullopt;
    }
    request.groupFolder = parser.value("group");
    request.orderFile = parser.value("order");
    request.asPrinter = parser.value("as-printer");
    request.testSheet = parser.isSet("test-sheet");
    request.proof = parser.isSet("proof");
    // A proof needs -o and cannot be combined with --as-printer or --test-sheet.
    if (request.proof && (!parser.isSet("o") || parser.isSet("as-printer") || request.testSheet)) {
        error = QStringLiteral("--proof goes with -o, without --as-printer or --test-sheet (a proof shows "
                               "the nominal places)");
        return std::nullopt;
    }
    // The journal is kept unless --no-journal is given.
    request.journal = !parser.isSet("no-journal");
    // "--from 5" starts at the fifth marked member; 0, a non-number, or --from without --group is
    // an error.
    if (parser.isSet("from")) {
        bool number = false;
        request.fromMember = parser.value("from").toInt(&number);
        if (!number || request.fromMember < 1 || !parser.isSet("group")) {
            error = QStringLiteral("--from takes a member number from 1 and goes with --group");
            return std::nullopt;
        }
    }
    request.slipFiles = parser.positionalArguments();
    if (parser.isSet("o") && parser.isSet("P")) {
        error = QStringLiteral("-o and -P exclude each other");
        return std::nullopt;
    }
    // A test sheet, the journal and a group run may go without a slip file; every other run needs
    // at least one.
    if (request.slipFiles.isEmpty() && !request.testSheet && !parser.isSet("journal") &&
        !parser.isSet("group")) {
        error = QStringLiteral("no slip file given");
        return std::nullopt;
    }
    // A group run takes at most one slip file; with none, main supplies one further down.
    if (parser.isSet("group") && request.slipFiles.size() > 1) {
        error = QStringLiteral("--group prints one slip file");
        return std::nullopt;
    }
    if (parser.isSet("as-printer") && !parser.isSet("o")) {
        error = QStringLiteral("--as-printer goes with -o");
        return std::nullopt;
    }
    if (parser.isSet("order") && !parser.isSet("group")) {
        error = QStringLiteral("--order goes with --group");
        return std::nullopt;
    }
    return request;
}

} // namespace

int main(int argc, char* argv[]) {
    // Installed before QGuiApplication is built, so messages from start-up pass through it as
    // well.
    qInstallMessageHandler(sorano::QuietToolkitMessages);
    // Headless: no display is needed to lay out and print.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    sorano::InstallFontSubstitutes();

    QGuiApplication::setApplicationVersion(
        sorano::VersionNumber());

    QTextStream err(stderr);
    QCommandLineParser parser;
    DescribeCommandLine(parser);
    // Added here and not in DescribeCommandLine, so their option objects are at hand for the tests
    // below.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QString error;
    // QCommandLineParser::showHelp and showVersion end the process themselves; when either is set,
    // nothing after this runs.
    if (!parser.parse(app.arguments()))
        error = parser.errorText();
    else if (parser.isSet(help))
        parser.showHelp(0);
    else if (parser.isSet(version))
        parser.showVersion();
    // RequestFrom runs only when parsing succeeded; on either failure error is set and the request
    // is empty.
    auto request = error.isEmpty() ? RequestFrom(parser, error) : std::nullopt;
    if (!request) {
        err << "sorano-batch: " << error << " (see sorano-batch --help)\n";
        return 2;
    }
    const sorano::PlatformFolders platform = sorano::SystemPlatformFolders();
    // The journal is read even though RequestFrom has already checked -n and the other print
    // options.
    if (parser.isSet("journal")) {
        // Without --since the empty value parses to an invalid QDate, which is passed on as it is;
        // only an explicit --since must be valid.
        const QDate since = QDate::fromString(parser.value("since"), Qt::ISODate);
        if (parser.isSet("since") && !since.isValid()) {
            err << "sorano-batch: --since takes a date as YYYY-MM-DD\n";
            return 2;
        }
        QString journalError;
        const auto lines =
            sorano::JournalLines(sorano::ResolveDataFolder(platform), since, journalError);
        if (!lines) {
            err << "sorano-batch: cannot read the journal: " << journalError << '\n';
            return 2;
        }
        QTextStream out(stdout);
        for (const QString& line : *lines)
            out << line << '\n';
        return 0;
    }
    // The check prints nothing: exit 2 when a file cannot be read, 3 when problems were listed, 0
    // when none were found.
    if (parser.isSet("check")) {
        QString unreadable;
        const QStringList problems = sorano::CheckSlipFiles(request->slipFiles, platform.programFolder, &unreadable);
        if (!unreadable.isEmpty()) {
            err << "sorano-batch: " << unreadable << '\n';
            return 2;
        }
        QTextStream out(stdout);
        for (const QString& line : problems)
            out << line << '\n';
        return problems.isEmpty() ? 0 : 3;
    }
    // A group without a slip file: the window's own slip, else a blank one.
    QTemporaryDir blank;
    // blank is declared in main's scope, so a blank slip written here stays on disk through
    // RunBatchPrint and is removed when main returns.
    if (!request->groupFolder.isEmpty() && request->slipFiles.isEmpty()) {
        // The window's state file is used only when it exists as a regular file.
        const QString state = sorano::ResolveSlipFolders(platform).stateFile;
        if (QFileInfo(state).isFile()) {
            request->slipFiles = {state};
        } else {
            const QString path = blank.filePath(QStringLiteral("slip.txt"));
            // A default record and default settings are saved as a real file, so RunBatchPrint
            // gets a path like any other run.
            const sorano::WriteResult saved =
                sorano::SaveSlipFile(path, sorano::SlipRecord(), sorano::PrintSettings());
            if (!saved) {
                err << "sorano-batch: " << saved.error << '\n';
                return 2;
            }
            request->slipFiles = {path};
        }
    }
    QString notice;
    // An empty failure string means every slip was printed.
    const QString failure =
        sorano::RunBatchPrint(*request, sorano::QtPrinterCatalog(), platform.programFolder,
                              sorano::ResolveDataFolder(platform), &notice);
    // Notes are shown only on success, one stderr line for each line of the notice; after a
    // failure only the failure line appears.
    if (!notice.isEmpty() && failure.isEmpty()) {
        for (const QString& line : notice.split(u'\n'))
            err << "sorano-batch: note: " << line << '\n';
    }
    // Any failure exits 2 with that single line on stderr.
    if (!failure.isEmpty()) {
        err << "sorano-batch: " << failure << '\n';
        return 2;
    }
    return 0;
}
