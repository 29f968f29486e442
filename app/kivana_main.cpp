// kivana: the delivery notes of the Sorano family ("納品書作成").
//   kivana [YuuPac]                                   the window, drafted from the slip handed over
//   kivana --pdf OUT.pdf [--type nouhin|seikyu|both] [--rate ITEM=RATE]... [--prices exclusive|inclusive]
//          [--honorific 様|御中] [--date YYYY-MM-DD]
//   kivana --list [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--customer WORDS] [--min YEN] [--max YEN]

#include "companions/RemoteKeyMessage.h"
#include "editor/QtTranslations.h"
#include "companions/RemoteKeyServer.h"
#include "companions/SingleInstance.h"
#include "core/Clock.h"
#include "core/CommandLine.h"
#include "core/ProgramVersion.h"
#include "core/SlipFolders.h"
#include "deliverynote/NoteHandoff.h"
#include "deliverynote/NoteOutput.h"
#include "deliverynote/NoteStore.h"
#include "deliverynote/SellerSettings.h"
#include "storage/ServerSettings.h"
#include "editor/QtDialogs.h"
#include "print/PrintFonts.h"
#include "windows/DeliveryNoteWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

// One stderr stream, made at first use, is shared by every message so their output stays in one
// order.
QTextStream& Err() {
    static QTextStream err(stderr);
    return err;
}

// A date option: YYYY-MM-DD, or nothing when it is not given; false when it is not a date.
bool DateOption(const QCommandLineParser& parser, const QString& name, QDate& date) {
    // With the option absent, `date` is left as it was and the option counts as fine.
    if (!parser.isSet(name))
        return true;
    // The format is exact, so a month or day written without its leading zero is refused.
    date = QDate::fromString(parser.value(name).trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid())
        return true;
    Err() << "kivana: --" << name << " takes a date as YYYY-MM-DD, not " << parser.value(name) << '\n';
    return false;
}

// An amount option: yen as people write them ("10000", "10,000"); false when it is not one.
bool YenOption(const QCommandLineParser& parser, const QString& name, std::optional<qint64>& yen) {
    // ReadYen decides which writings of an amount are accepted; `yen` is untouched when the option
    // is absent.
    if (!parser.isSet(name))
        return true;
    yen = sorano::ReadYen(parser.value(name));
    if (yen)
        return true;
    Err() << "kivana: --" << name << " takes an amount in yen, not " << parser.value(name) << '\n';
    return false;
}

// kivana --list: one line for each document the search finds, the highest number first.
int ListDocuments(const QCommandLineParser& parser, const sorano::NoteStore& store) {
    sorano::NoteStore::Search search;
    // Any malformed filter stops the listing with status 2, the usage error, before the store is
    // searched.
    if (!DateOption(parser, QStringLiteral("from"), search.from) || !DateOption(parser, QStringLiteral("to"), search.to) ||
        !YenOption(parser, QStringLiteral("min"), search.minTotal) || !YenOption(parser, QStringLiteral("max"), search.maxTotal))
        return 2;
    search.customer = parser.value(QStringLiteral("customer"));
    QTextStream out(stdout);
    // Tabs and line breaks in a title or recipient become spaces, so each document stays one line
    // of tab-separated cells.
    const auto cell = [](QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' '); };
    for (const sorano::NoteStore::Issued& found : store.find(search))
        out << found.number << '\t' << found.date.toString(Qt::ISODate) << '\t' << cell(found.title) << '\t'
            << cell(found.recipient) << '\t' << found.total << '\n';
    return 0;
}

// The --rate values, each checked before any is kept.
std::optional<QList<std::pair<QString, int>>> RateOptions(const QCommandLineParser& parser) {
    // All --rate values are checked before any is stored, so one bad value leaves no rate changed.
    QList<std::pair<QString, int>> rates;
    for (const QString& rate : parser.values(QStringLiteral("rate"))) {
        // The last '=' splits the value, so "a=b=8" gives item "a=b" at 8. `equals > 0` refuses a
        // missing '=' and an empty item such as "=8". A rate that is not a number reads as 0 and
        // is refused with the rest.
        const qsizetype equals = rate.lastIndexOf(u'=');
        const QString item = equals > 0 ? rate.left(equals).trimmed() : QString();
        const int percent = equals > 0 ? rate.mid(equals + 1).trimmed().toInt() : 0;
        if (item.isEmpty() || (percent != sorano::StandardTaxRate && percent != sorano::ReducedTaxRate)) {
            Err() << "kivana: --rate " << rate << ": ITEM=8 or ITEM=10\n";
            return std::nullopt;
        }
        rates.append({item, percent});
    }
    return rates;
}

// Wrong options return 2 before anything is kept. Failures after that return 1. The order matters:
// rates are stored, the handed-over slip is read, the note is drafted, then its date and the
// qualified-invoice rules are checked. Only then is the note issued through the PDF writer, and
// its number is printed on success.
int MakePdf(const QCommandLineParser& parser, sorano::NoteStore& store, const QString& dataFolder,
            const sorano::Clock& clock) {
    QTextStream& err = Err();
    // "type" defaults to nouhin, so a value is always there to look up.
    const QString type = parser.value(QStringLiteral("type"));
    const QHash<QString, sorano::NoteType> types = {{QStringLiteral("nouhin"), sorano::NoteType::DeliveryNote},
                                                    {QStringLiteral("seikyu"), sorano::NoteType::Invoice},
                                                    {QStringLiteral("both"), sorano::NoteType::DeliveryNoteAndInvoice}};
    if (!types.contains(type)) {
        err << "kivana: --type nouhin, seikyu or both\n";
        return 2;
    }
    // The settings file is read first, so --prices overrides it for this run only.
    sorano::NoteSettings settings = sorano::ReadNoteSettings(dataFolder);
    if (parser.isSet(QStringLiteral("prices"))) {
        const std::optional<sorano::PriceMode> prices = sorano::PricesFromWord(parser.value(QStringLiteral("prices")));
        if (!prices) {
            err << "kivana: --prices exclusive or inclusive\n";
            return 2;
        }
        settings.prices = *prices;
    }
    const QString honorific = parser.value(QStringLiteral("honorific"));
    // Only a given --honorific is checked; without it the draft keeps its own.
    if (parser.isSet(QStringLiteral("honorific")) && honorific != sorano::PersonHonorific &&
        honorific != sorano::CompanyHonorific) {
        err << "kivana: --honorific 様 or 御中\n";
        return 2;
    }
    QDate date;
    if (!DateOption(parser, QStringLiteral("date"), date))
        return 2;
    const std::optional<QList<std::pair<QString, int>>> rates = RateOptions(parser);
    if (!rates)
        return 2;
    // Rates are stored before the slip is read, and they stay stored even when nothing is issued
    // afterwards.
    for (const auto& [item, percent] : *rates) {
        if (!store.setRate(item, percent)) {
            err << "kivana: cannot keep the rate of " << item << ": " << store.error() << '\n';
            return 1;
        }
    }
    const std::optional<sorano::NoteHandoff> handoff = sorano::ReadNoteHandoff(dataFolder);
    if (!handoff) {
        err << "kivana: no slip was handed over (" << dataFolder << "/fromSR.sys)\n";
        return 1;
    }
    for (const QString& warning : handoff->warnings)
        err << "kivana: warning: " << warning << '\n';
    if (const QString problem = sorano::SellerProblem(settings.seller); !problem.isEmpty())
        err << "kivana: " << sorano::NoteSettingsPath(dataFolder) << ": " << problem << '\n';
    sorano::DeliveryNote draft = sorano::DraftNote(*handoff, settings, store, types.value(type), clock.today());
    // --date replaces the draft's date after drafting. A draft date is invalid only when the
    // slip's date was unreadable and no --date was given.
    if (date.isValid())
        draft.date = date;
    if (!draft.date.isValid()) {
        err << "kivana: the slip's date " << handoff->unreadDate
            << " cannot be read; give the transaction date with --date YYYY-MM-DD. Nothing was issued.\n";
        return 1;
    }
    if (parser.isSet(QStringLiteral("honorific")))
        draft.honorific = honorific;
    if (const QString problem = sorano::QualifiedInvoiceProblem(draft); !problem.isEmpty()) {
        err << "kivana: " << problem << " Nothing was issued.\n";
        return 1;
    }
    if (const QString remark = sorano::SlipTotalRemark(*handoff, draft); !remark.isEmpty())
        err << "kivana: note: " << remark << '\n';
    const QString pdfPath = parser.value(QStringLiteral("pdf"));
    // The store calls the lambda to write the PDF. A writing failure is reported first; otherwise
    // a missing note means the store could not keep it.
    const sorano::NoteStore::Issue issued = store.issue(
        draft, [&](const sorano::DeliveryNote& note) { return sorano::DeliverNote(note, {pdfPath, {}}); });
    if (!issued.outputFailure.isEmpty()) {
        // Line breaks are made spaces so the failure stays on one stderr line.
        err << "kivana: " << QString(issued.outputFailure).replace(u'\n', u' ') << '\n';
        return 1;
    }
    if (!issued.note) {
        err << "kivana: cannot keep the document: " << store.error() << '\n';
        return 1;
    }
    QTextStream(stdout) << sorano::NoteNumberText(issued.note->number) << '\n';
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // Whether a window is wanted is decided before any application object exists. Without one,
    // toolkit messages are quieted, and the offscreen platform is used unless QT_QPA_PLATFORM is
    // already set.
    const bool window = sorano::WantsWindow(argc, argv);
    if (!window) {
        qInstallMessageHandler(sorano::QuietToolkitMessages);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen"); // a PDF needs fonts, not a display
    }
    // Widgets need QApplication; the list and PDF runs manage with QGuiApplication.
    std::unique_ptr<QCoreApplication> app(window ? new QApplication(argc, argv)
                                                 : new QGuiApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("kivana"));
    if (window)
        QGuiApplication::setDesktopFileName(QStringLiteral("org.sorano.Kivana")); // ties the window to its menu entry
    if (window)
        sorano::InstallQtTranslations(*app); // the window's standard buttons and dialogs
    QCoreApplication::setApplicationVersion(sorano::VersionNumber());
    sorano::InstallFontSubstitutes();
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "納品書作成: delivery notes and invoices from the slip Sorano handed over.\n"
        "Without --pdf it opens its window."));
    parser.addOption({QStringLiteral("pdf"), QStringLiteral("Writes the document as a PDF file, without a window."),
                      QStringLiteral("OUT.pdf")});
    parser.addOption({QStringLiteral("type"),
                      QStringLiteral("nouhin (納品書, the default), seikyu (請求書) or both (納品書兼請求書)."),
                      QStringLiteral("TYPE"), QStringLiteral("nouhin")});
    parser.addOption({QStringLiteral("rate"),
                      QStringLiteral("The tax rate of an item, 8 or 10; it is remembered for that item."),
                      QStringLiteral("ITEM=RATE")});
    parser.addOption({QStringLiteral("prices"),
                      QStringLiteral("exclusive: the rows' prices are without tax (外税); inclusive: with it (内税). "
                                     "By default as kivana.ini says."),
                      QStringLiteral("MODE")});
    parser.addOption({QStringLiteral("honorific"),
                      QStringLiteral("様 or 御中 after the recipient's name; by default 御中 for a company's name, else 様."),
                      QStringLiteral("WORD")});
    parser.addOption({QStringLiteral("date"),
                      QStringLiteral("The transaction date printed on the document, in place of the slip's."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("list"),
                      QStringLiteral("Lists the issued documents, one line each: number, date, title, recipient "
                                     "and total, separated by tabs.")});
    parser.addOption({QStringLiteral("from"), QStringLiteral("With --list: documents dated on or after this day."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("to"), QStringLiteral("With --list: documents dated on or before this day."),
                      QStringLiteral("YYYY-MM-DD")});
    parser.addOption({QStringLiteral("customer"),
                      QStringLiteral("With --list: documents whose recipient's name or address has every word."),
                      QStringLiteral("WORDS")});
    parser.addOption({QStringLiteral("min"), QStringLiteral("With --list: documents whose total is at least this."),
                      QStringLiteral("YEN")});
    parser.addOption({QStringLiteral("max"), QStringLiteral("With --list: documents whose total is at most this."),
                      QStringLiteral("YEN")});
    parser.addPositionalArgument(QStringLiteral("YuuPac"), QStringLiteral("Started by Sorano."), QStringLiteral("[YuuPac]"));
    // ParseCommandLine gives a status when the run should end here (help, version or a wrong
    // option).
    if (const std::optional<int> wrong = sorano::ParseCommandLine(parser, app->arguments(), QStringLiteral("kivana")))
        return *wrong;
    QTextStream& err = Err();
    const QStringList positional = parser.positionalArguments();
    // The window accepts one positional argument (YuuPac); the command-line runs accept none.
    if (positional.size() > (window ? 1 : 0)) {
        err << "kivana: unexpected argument " << positional.value(window ? 1 : 0) << " (see kivana --help)\n";
        return 2;
    }
    // One window: a later start hands its command line to the running one.
    sorano::SingleInstance instance(QStringLiteral("kivana"));
    // When another instance takes the argument, this one quits with 0. Command-line runs never
    // hand over.
    if (window && instance.handOver(parser.positionalArguments().value(0)))
        return 0;

    const QString dataFolder = sorano::ResolveDataFolder(sorano::SystemPlatformFolders());
    const sorano::SystemClock clock;
    sorano::NoteStore store(clock);
    const QString storePath = dataFolder + QStringLiteral("/kivana.sqlite");
    // A shop's shared server when database.ini names one; else this PC's file.
    QString serverProblem;
    const std::optional<sorano::ServerSettings> server = sorano::ReadServerSettings(dataFolder, &serverProblem);
    // A problem reading database.ini stops the run before any store is opened. A named server is
    // opened instead of the local file.
    const bool opened = serverProblem.isEmpty() && (server ? store.openServer(*server) : store.open(storePath));
    if (!opened) {
        // The message depends on the case: a settings problem, a server that cannot be reached
        // (nothing is issued until it is, so numbers do not overlap), or a local file that cannot
        // be opened.
        const QString problem =
            !serverProblem.isEmpty() ? serverProblem
            : server ? QStringLiteral("%1\n番号が重ならないよう、サーバーにつながるまで納品書・請求書は発行しません。")
                           .arg(store.error())
                     : QStringLiteral("%1 を開けませんでした。\n%2").arg(storePath, store.error());
        // Either way the status is 1: on stderr without a window, in a warning dialog with one.
        if (!window) {
            err << "kivana: " << problem << '\n';
            return 1;
        }
        sorano::QtDialogs(nullptr).ask(sorano::Warning(QStringLiteral("納品書作成"), problem));
        return 1;
    }
    if (!window) {
        if (parser.isSet(QStringLiteral("list")))
            return ListDocuments(parser, store);
        if (!parser.isSet(QStringLiteral("pdf"))) {
            err << "kivana: --pdf OUT.pdf [--type nouhin|seikyu|both] [--rate ITEM=RATE]..., or --list "
                   "(see kivana --help)\n";
            return 2;
        }
        return MakePdf(parser, store, dataFolder, clock);
    }

    sorano::QtDialogs dialogs;
    sorano::DeliveryNoteWindow noteWindow(store, dataFolder, clock, dialogs);
    // The dialogs exist before the window that takes them, and are given the window as parent once
    // it exists.
    dialogs.setParent(&noteWindow);
    // A later start brings the window forward; only its "YuuPac" argument reloads the handed-over
    // slip.
    QObject::connect(&instance, &sorano::SingleInstance::argumentReceived, &noteWindow, [&](const QString& argument) {
        noteWindow.showNormal();
        noteWindow.raise();
        noteWindow.activateWindow();
        if (argument == QStringLiteral("YuuPac"))
            noteWindow.loadHandoff();
    });
    // Sorano sends Shift+F11 after it has written the slip for us.
    sorano::RemoteKeyServer keys(sorano::DeliveryNoteWindow::Title());
    QObject::connect(&keys, &sorano::RemoteKeyServer::textReceived, &noteWindow, [&](const QString& text) {
        const std::optional<sorano::RemoteKey> key = sorano::ParseRemoteKey(text);
        // Any other key text, or the same key without shift, is ignored.
        if (key && key->keyCode == 122 && key->shift == 1)
            noteWindow.loadHandoff();
    });
    // A failure to listen is reported, but the window still opens.
    if (!keys.listen())
        err << "kivana: " << keys.errorString() << '\n';
    // The slip is loaded before showing, so the window opens with the draft.
    noteWindow.loadHandoff();
    noteWindow.show();
    // With SORANO_EXIT_AFTER_SHOW set, the window closes as soon as the event loop runs, so exec
    // returns after one pass.
    if (qEnvironmentVariableIsSet("SORANO_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &noteWindow, &QWidget::close);
    const int status = app->exec();
    // The key server is closed only once the event loop has ended.
    keys.close();
    return status;
}
