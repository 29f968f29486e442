// lumico: the postal-code search of the Sorano family ("郵便番号検索").
//   lumico CAPTION[>>>CODE]     the search window; the row taken goes back to CAPTION
//   lumico --lookup CODE        prints the addresses of a postal code (or of a 3-6 digit start)
//   lumico --search WORDS...    prints the postal codes of an address
// Exit code 0 with matches, 1 with none or with input that is not a code, 2 when the table is
// missing or damaged (or the command line is wrong).

#include "companions/PostcodeResultFile.h"
#include "editor/QtTranslations.h"
#include "companions/SingleInstance.h"
#include "core/CommandLine.h"
#include "core/ProgramVersion.h"
#include "core/SlipFolders.h"
#include "editor/QtDialogs.h"
#include "postal/PostcodeAddressCheck.h"
#include "postal/PostcodeQuery.h"
#include "postal/PostcodeTable.h"
#include "windows/PostcodeSearchWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

#include <cstring>
#include <memory>

namespace {

int PrintMatches(const QList<sorano::PostcodeEntry>& entries) {
    QTextStream out(stdout);
    for (const sorano::PostcodeEntry& entry : entries) {
        out << entry.hyphenatedCode() << '\t' << entry.address();
        if (entry.isBusiness())
            out << '\t' << entry.business;
        out << '\n';
    }
    return entries.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool window = sorano::WantsWindow(argc, argv);
    std::unique_ptr<QCoreApplication> app(window ? new QApplication(argc, argv)
                                                 : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("lumico"));
    if (window)
        sorano::InstallQtTranslations(*app); // the window's standard buttons and dialogs
    // The version names the postal data's date, so the table is read first.
    const sorano::PlatformFolders platform = sorano::SystemPlatformFolders();
    QString problem;
    std::optional<sorano::PostcodeTable> table =
        sorano::PostcodeTable::open(sorano::PostcodeTablePath(platform.programFolder), &problem);
    QCoreApplication::setApplicationVersion(
        sorano::VersionNumber() +
        (table ? QStringLiteral(" (postal data %1)").arg(table->dataDate().isEmpty() ? QStringLiteral("of unknown date")
                                                                                        : table->dataDate())
               : QStringLiteral(" (no postal data)")));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "郵便番号検索: finds the address of a postal code, or the postal codes of an address.\n"
        "Started with a window's caption (and \">>>\" and a postal code), it opens its window and\n"
        "hands the row taken back to that window."));
    const QCommandLineOption lookup(QStringLiteral("lookup"),
                                    QStringLiteral("Prints the addresses of a postal code, or of "
                                                   "every code that begins with 3 to 6 digits "
                                                   "(building floors' and businesses' codes included)."),
                                    QStringLiteral("CODE"));
    const QCommandLineOption search(QStringLiteral("search"),
                                    QStringLiteral("Prints the postal codes whose address, business "
                                                   "or reading holds all the words given (any width, "
                                                   "hiragana or katakana, 一 or 1), or those of the "
                                                   "longest address a whole address begins with."));
    parser.addOption(lookup);
    parser.addOption(search);
    parser.addPositionalArgument(QStringLiteral("CAPTION"),
                                 QStringLiteral("The caption of the window to answer, then "
                                                "\">>>\" and the postal code as typed."),
                                 QStringLiteral("[CAPTION[>>>CODE]]"));
    if (const std::optional<int> wrong = sorano::ParseCommandLine(parser, app->arguments(), QStringLiteral("lumico")))
        return *wrong;
    QTextStream err(stderr);

    if (!window) {
        if (!table) {
            err << "lumico: " << problem << '\n';
            return 2;
        }
        if (parser.isSet(lookup)) {
            const QString digits = sorano::PostcodeDigits(parser.value(lookup));
            if (digits.size() < 3 || digits.size() > 7) {
                err << "lumico: " << parser.value(lookup)
                    << ": 郵便番号は3桁から7桁の数字で入れてください\n";
                return 1;
            }
            return PrintMatches(table->lookup(digits));
        }
        if (parser.isSet(search) && !parser.positionalArguments().isEmpty())
            return PrintMatches(sorano::FindPostcodes(*table, parser.positionalArguments().join(u' ')));
        err << "lumico: --lookup CODE or --search WORDS... (see lumico --help)\n";
        return 2;
    }

    // One window: a later start hands its caption and code to the running one.
    sorano::SingleInstance instance(QStringLiteral("lumico"));
    if (instance.handOver(parser.positionalArguments().join(u' ')))
        return 0;
    sorano::QtDialogs dialogs;
    if (!table) {
        QMessageBox::critical(nullptr, QString::fromUtf8(sorano::PostcodeSearchTitle), problem);
        return 1;
    }
    sorano::PostcodeSearchRequest request =
        sorano::ParsePostcodeSearchArgument(parser.positionalArguments().join(u' '));
    const QString dataFolder = sorano::ResolveDataFolder(platform);
    sorano::PostcodeSearchWindow searchWindow(
        std::move(*table), [&](const sorano::PostcodeEntry& entry) {
            sorano::HandBackPostcode(dataFolder, request.caption, entry.hyphenatedCode(),
                                     entry.address(), dialogs);
            return true;
        });
    dialogs.setParent(&searchWindow);
    searchWindow.setQuery(request.typedCode);
    if (!request.typedCode.isEmpty())
        searchWindow.list()->setFocus();
    searchWindow.show();
    searchWindow.raise();
    searchWindow.activateWindow();
    // A later start searches here, and the row taken goes back to the caption it names.
    QObject::connect(&instance, &sorano::SingleInstance::argumentReceived, &searchWindow, [&](const QString& argument) {
        request = sorano::ParsePostcodeSearchArgument(argument);
        searchWindow.setQuery(request.typedCode);
        if (!request.typedCode.isEmpty())
            searchWindow.list()->setFocus();
        searchWindow.showNormal();
        searchWindow.raise();
        searchWindow.activateWindow();
    });
    // For the start-up benchmark: end as soon as the window has been shown.
    if (qEnvironmentVariableIsSet("SORANO_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &searchWindow, &QDialog::reject);
    QObject::connect(&searchWindow, &QDialog::finished, app.get(), &QCoreApplication::quit);
    return app->exec();
}
