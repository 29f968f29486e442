// memora: the address book of the Sorano family ("住所録").
//   memora [papp5]                                   the window ("papp5": take the slip handed over)
//   memora import-csv FILE --group NAME [--map COLUMN=FIELD]...
//   memora export-csv --group NAME FILE [--encoding cp932|utf-8]
//   memora export-group NAME                         writes the group for sorano-batch --group

#include "addressbook/AddressBook.h"
#include "editor/QtTranslations.h"
#include "addressbook/AddressBookHandoff.h"
#include "addressbook/ContactCsv.h"
#include "postal/PostcodeAddressCheck.h"
#include "postal/PostcodeTable.h"
#include "storage/ServerSettings.h"
#include "companions/RemoteKeyMessage.h"
#include "companions/RemoteKeyServer.h"
#include "companions/SingleInstance.h"
#include "core/Clock.h"
#include "core/CommandLine.h"
#include "core/ProgramVersion.h"
#include "core/SlipFolders.h"
#include "editor/QtDialogs.h"
#include "editor/QtLauncher.h"
#include "windows/AddressBookWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

// These words select a command-line run; WantsWindow gets them, and its answer chooses between
// QApplication and QCoreApplication in main.
const QStringList Commands{QStringLiteral("import-csv"), QStringLiteral("export-csv"),
                           QStringLiteral("export-group")};

// Runs one command against a book that main has already opened, and returns the exit code: 0 on
// success, 1 when the work fails or imports nothing, 2 for a malformed command line or an unknown
// command.
int RunCommand(const QCommandLineParser& parser, sorano::AddressBook& book,
               const sorano::SlipFolders& folders) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    // value(0) gives an empty string when there is no positional argument, and that falls through
    // every branch to the unknown-command message.
    const QString command = args.value(0);
    const QString groupName = parser.value(QStringLiteral("group"));
    if (command == QStringLiteral("import-csv")) {
        if (args.size() != 2 || groupName.isEmpty()) {
            err << "memora: import-csv FILE --group NAME [--map COLUMN=FIELD]...\n";
            return 2;
        }
        QHash<QString, sorano::ContactField> chosen;
        for (const QString& map : parser.values(QStringLiteral("map"))) {
            // Each --map is split at its last '=': "Zip=postal_code" gives column "Zip" and field
            // "postal_code". With no '=' (-1) or a leading '=' (0) no field is looked up, and the
            // run stops with exit 2.
            const qsizetype equals = map.lastIndexOf(u'=');
            const std::optional<sorano::ContactField> field =
                equals > 0 ? sorano::FieldNamed(map.mid(equals + 1)) : std::nullopt;
            if (!field) {
                err << "memora: --map " << map << ": COLUMN=FIELD, FIELD one of name, furigana, company, "
                    << "postal_code, prefecture, address, address1, address2, address3, phone, note, ignore\n";
                return 2;
            }
            // Column names are trimmed; when two --map options name the same column, QHash::insert
            // keeps the later one.
            chosen.insert(map.left(equals).trimmed(), *field);
        }
        QString unreadable;
        // When no bytes come back, ReadCsvFile's reason is in unreadable and the import stops
        // before touching the book.
        const std::optional<QByteArray> bytes = sorano::ReadCsvFile(args[1], unreadable);
        if (!bytes) {
            err << "memora: " << args[1] << ": " << unreadable << '\n';
            return 1;
        }
        // The national postal table, when it is installed, checks each row's code and address.
        const std::optional<sorano::PostcodeTable> postcodes =
            sorano::PostcodeTable::open(sorano::PostcodeTablePath(folders.programFolder));
        // When the table cannot be opened, a null pointer is passed in its place.
        const sorano::CsvImportReport report = sorano::ImportContactsCsv(
            book, *bytes, groupName, chosen, postcodes ? &*postcodes : nullptr);
        // ok false stops the whole run; problems with single rows arrive in rejected and warnings
        // instead and do not change the exit code.
        if (!report.ok) {
            err << "memora: " << args[1] << ": " << report.error << '\n';
            return 1;
        }
        // Each rejected row and each warning goes to stderr as FILE:LINE: reason, so it can be
        // traced back to the CSV line.
        for (const sorano::RejectedCsvRow& row : report.rejected)
            err << args[1] << ':' << row.line << ": " << row.reason << '\n';
        for (const sorano::RejectedCsvRow& row : report.warnings)
            err << args[1] << ':' << row.line << ": warning: " << row.reason << '\n';
        out << report.imported << " imported, " << report.rejected.size() << " rejected\n";
        if (!report.unusedColumns.isEmpty())
            out << "unused columns: " << report.unusedColumns.join(QStringLiteral(", ")) << '\n';
        // A run that imported no row exits 1 even when no row was rejected, for example an empty
        // file.
        return report.imported > 0 ? 0 : 1;
    }
    // The group is looked up once for both exports: export-group names it in its second positional
    // argument, export-csv with --group. For import-csv this line is never reached.
    const std::optional<sorano::ContactGroup> group = book.group(command == QStringLiteral("export-group")
                                                                     ? args.value(1)
                                                                     : groupName);
    if (command == QStringLiteral("export-csv")) {
        const QString encoding = parser.value(QStringLiteral("encoding"));
        // --encoding has cp932 as its default value, so this test fails only when some other value
        // is given explicitly.
        if (args.size() != 2 || groupName.isEmpty() ||
            (encoding != QStringLiteral("cp932") && encoding != QStringLiteral("utf-8"))) {
            err << "memora: export-csv --group NAME FILE [--encoding cp932|utf-8]\n";
            return 2;
        }
        if (!group) {
            err << "memora: no group named " << groupName << '\n';
            return 1;
        }
        QList<sorano::Contact> contacts;
        // Only the contact part of each member is exported, in the order members() returns them.
        for (const sorano::GroupMember& member : book.members(group->id))
            contacts << member.contact;
        const sorano::WriteResult written =
            sorano::ExportContactsCsv(contacts, args[1], encoding == QStringLiteral("utf-8"));
        if (!written) {
            err << "memora: " << written.error << '\n';
            return 1;
        }
        return 0;
    }
    if (command == QStringLiteral("export-group")) {
        if (args.size() != 2) {
            err << "memora: export-group NAME\n";
            return 2;
        }
        if (!group) {
            err << "memora: no group named " << args[1] << '\n';
            return 1;
        }
        // On success the folder's path goes to stdout, one line, so a script can hand it to
        // sorano-batch --group.
        const sorano::GroupHandoff handoff =
            sorano::WriteGroupHandoff(folders, *group, book.members(group->id));
        if (!handoff.ok) {
            err << "memora: " << handoff.error << '\n';
            return 1;
        }
        out << handoff.folder << '\n';
        return 0;
    }
    // Any other first argument reaches this message.
    err << "memora: unknown command " << command << " (see memora --help)\n";
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // The decision comes first, because which application object to build depends on it and must
    // be settled before any Qt class is used.
    const bool window = sorano::WantsWindow(argc, argv, Commands);
    // Commands need no GUI, so only the window builds a QApplication.
    std::unique_ptr<QCoreApplication> app(window ? new QApplication(argc, argv)
                                                 : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("memora"));
    if (window)
        QGuiApplication::setDesktopFileName(QStringLiteral("org.sorano.Memora")); // ties the window to its menu entry
    if (window)
        sorano::InstallQtTranslations(*app); // the window's standard buttons and dialogs
    QCoreApplication::setApplicationVersion(sorano::VersionNumber());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "住所録: Sorano's address book. Without a command it opens its window.\n"
        "  import-csv FILE --group NAME [--map COLUMN=FIELD]...\n"
        "                 imports a CSV file (UTF-8 or Shift_JIS) into a group\n"
        "  export-csv --group NAME FILE [--encoding cp932|utf-8]\n"
        "                 writes a group's members as CSV\n"
        "  export-group NAME\n"
        "                 writes the group's folder for Sorano's group printing and prints it"));
    parser.addOption({QStringLiteral("group"), QStringLiteral("The group."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("map"),
                      QStringLiteral("What a CSV column holds: name, furigana, company, postal_code, "
                                     "prefecture, address, address1, address2, address3, phone, note "
                                     "or ignore."),
                      QStringLiteral("COLUMN=FIELD")});
    // The fourth field is the default value, so parser.value("encoding") is "cp932" when the
    // option is absent.
    parser.addOption({QStringLiteral("encoding"), QStringLiteral("cp932 (the default) or utf-8."),
                      QStringLiteral("ENCODING"), QStringLiteral("cp932")});
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("import-csv, export-csv, export-group, or papp5"),
                                 QStringLiteral("[command]"));
    // A value from ParseCommandLine ends the run here with that exit code.
    if (const std::optional<int> wrong = sorano::ParseCommandLine(parser, app->arguments(), QStringLiteral("memora")))
        return *wrong;
    QTextStream err(stderr);
    // One window: a later start hands its command line to the running one.
    sorano::SingleInstance instance(QStringLiteral("memora"));
    // Only window starts hand over; commands always run in this process, even while a window is
    // open. Only the first positional argument is passed, so "papp5" reaches the running window.
    if (window && instance.handOver(parser.positionalArguments().value(0)))
        return 0;

    // The folders are resolved before the book is opened, since the data folder holds both the
    // local book file and the server settings.
    const sorano::SlipFolders folders = sorano::ResolveSlipFolders(sorano::SystemPlatformFolders());
    // Sorano takes the address book as installed once these are there.
    if (const sorano::WriteResult prepared = sorano::PrepareForSlips(folders); !prepared)
        err << "memora: " << prepared.error << '\n';
    const sorano::SystemClock clock;
    sorano::AddressBook book(clock);
    const QString bookPath = folders.dataFolder + QStringLiteral("/addressbook.sqlite");
    // A shop's shared server when database.ini names one; else this PC's file.
    QString serverProblem;
    // A non-empty serverProblem is treated as failure below even when settings came back; nullopt
    // with no problem means no server is named and the local file is used.
    const std::optional<sorano::ServerSettings> server = sorano::ReadServerSettings(folders.dataFolder, &serverProblem);
    bool readOnly = false;
    // Declared before the open attempts so that its temporary folder outlives the book, which may
    // be opened on a file inside it below.
    QTemporaryDir nothing; // the empty book of a window without its server
    // Three failures lead into this branch: unusable server settings, a server that does not
    // connect, and a local file that does not open.
    if (!serverProblem.isEmpty() || !(server ? book.openServer(*server) : book.open(bookPath))) {
        const QString problem = !serverProblem.isEmpty() ? serverProblem
                                : server ? QStringLiteral("住所録のサーバーに接続できません。\n%1").arg(book.error())
                                         : QStringLiteral("住所録 %1 を開けませんでした。\n%2").arg(bookPath, book.error());
        // Commands report the problem on stderr and exit 1; only a window run shows a dialog.
        if (!window) {
            err << "memora: " << problem << '\n';
            return 1;
        }
        // The dialog has no parent because the window does not exist yet.
        sorano::QtDialogs(nullptr).ask(sorano::Warning(QStringLiteral("住所録"), problem));
        // Only a named, readable server that failed to connect goes on; a bad settings file or a
        // local book that will not open ends the window run with 1.
        if (!server || !serverProblem.isEmpty())
            return 1;
        // Without its server the window shows nothing rather than a copy that may be old, and
        // changes nothing.
        if (!nothing.isValid() || !book.open(nothing.filePath(QStringLiteral("empty.sqlite"))))
            return 1;
        // Set only on the empty fallback book; the window is told just after it is built.
        readOnly = true;
    }
    // Commands are reached only when the book opened from its real source: the read-only fallback
    // happens only on window runs.
    if (!window)
        return RunCommand(parser, book, folders);

    // Created without a parent, because the window's constructor takes it; setParent is called
    // once the window exists.
    sorano::QtDialogs dialogs;
    sorano::QtLauncher launcher;
    sorano::AddressBookWindow bookWindow(book, folders, dialogs, launcher);
    if (readOnly)
        bookWindow.setReadOnly(QStringLiteral("住所録のサーバーに接続できません。読み取り専用で、何も表示していません。"));
    // Any later window start brings this window forward; only "papp5" also takes the slip.
    QObject::connect(&instance, &sorano::SingleInstance::argumentReceived, &bookWindow, [&](const QString& argument) {
        bookWindow.showNormal();
        bookWindow.raise();
        bookWindow.activateWindow();
        if (argument == QStringLiteral("papp5"))
            bookWindow.receiveSlip();
    });
    dialogs.setParent(&bookWindow);
    // Sorano sends Shift+F12 after it has written the slip for us.
    sorano::RemoteKeyServer keys(sorano::AddressBookWindow::Title());
    // Text that does not parse as a key, and any key other than keyCode 123 with shift 1, is
    // ignored.
    QObject::connect(&keys, &sorano::RemoteKeyServer::textReceived, &bookWindow, [&](const QString& text) {
        const std::optional<sorano::RemoteKey> key = sorano::ParseRemoteKey(text);
        if (key && key->keyCode == 123 && key->shift == 1)
            bookWindow.receiveSlip();
    });
    // A failed listen is reported but the window still opens; slips can still come in through a
    // later "papp5" start.
    if (!keys.listen())
        err << "memora: " << keys.errorString() << '\n';
    bookWindow.show();
    // Deferred with a zero timer so receiveSlip runs after the event loop has started and the
    // window is on screen.
    if (parser.positionalArguments().value(0) == QStringLiteral("papp5"))
        QTimer::singleShot(0, &bookWindow, &sorano::AddressBookWindow::receiveSlip);
    // With SORANO_EXIT_AFTER_SHOW set, the window closes on the loop's first turn, and closing the
    // last window ends exec().
    if (qEnvironmentVariableIsSet("SORANO_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &bookWindow, &QWidget::close);
    const int status = app->exec();
    // The listening server is closed explicitly once the loop has ended, before main returns.
    keys.close();
    return status;
}
