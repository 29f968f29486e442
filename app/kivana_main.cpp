// kivana: the delivery notes of the Sorano family ("納品書作成").
//   kivana [YuuPac]                                   the window, drafted from the slip handed over
//   kivana --pdf OUT.pdf [--type nouhin|seikyu|both] [--rate ITEM=RATE]...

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
#include "editor/QtDialogs.h"
#include "print/PrintFonts.h"
#include "windows/DeliveryNoteWindow.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QTimer>

#include <memory>

namespace {

int MakePdf(const QCommandLineParser& parser, sorano::NoteStore& store, const QString& dataFolder,
            const sorano::Clock& clock) {
    QTextStream err(stderr);
    const QString type = parser.value(QStringLiteral("type"));
    const QHash<QString, sorano::NoteType> types = {{QStringLiteral("nouhin"), sorano::NoteType::DeliveryNote},
                                                    {QStringLiteral("seikyu"), sorano::NoteType::Invoice},
                                                    {QStringLiteral("both"), sorano::NoteType::DeliveryNoteAndInvoice}};
    if (!types.contains(type)) {
        err << "kivana: --type nouhin, seikyu or both\n";
        return 2;
    }
    for (const QString& rate : parser.values(QStringLiteral("rate"))) {
        const qsizetype equals = rate.lastIndexOf(u'=');
        const int percent = equals > 0 ? rate.mid(equals + 1).trimmed().toInt() : 0;
        if ((percent != sorano::StandardTaxRate && percent != sorano::ReducedTaxRate) ||
            !store.setRate(rate.left(equals), percent)) {
            err << "kivana: --rate " << rate << ": ITEM=8 or ITEM=10\n";
            return 2;
        }
    }
    const std::optional<sorano::NoteHandoff> handoff = sorano::ReadNoteHandoff(dataFolder);
    if (!handoff) {
        err << "kivana: no slip was handed over (" << dataFolder << "/fromSR.sys)\n";
        return 1;
    }
    const sorano::NoteSettings settings = sorano::ReadNoteSettings(dataFolder);
    if (const QString problem = sorano::RegistrationNumberProblem(settings.seller.registrationNumber);
        !problem.isEmpty())
        err << "kivana: " << sorano::NoteSettingsPath(dataFolder) << ": " << problem << '\n';
    const QString pdfPath = parser.value(QStringLiteral("pdf"));
    const sorano::NoteStore::Issue issued = store.issue(
        sorano::DraftNote(*handoff, settings, store, types.value(type), clock.today()),
        [&](const sorano::DeliveryNote& note) { return sorano::DeliverNote(note, {pdfPath, {}}); });
    if (!issued.outputFailure.isEmpty()) {
        err << "kivana: " << QString(issued.outputFailure).replace(u'\n', u' ') << '\n';
        return 1;
    }
    if (!issued.note) {
        err << "kivana: cannot keep the document: " << store.error() << '\n';
        return 1;
    }
    const std::optional<sorano::DeliveryNote>& note = issued.note;
    QTextStream(stdout) << sorano::NoteNumberText(note->number) << '\n';
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const bool window = sorano::WantsWindow(argc, argv);
    if (!window) {
        qInstallMessageHandler(sorano::QuietToolkitMessages);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen"); // a PDF needs fonts, not a display
    }
    std::unique_ptr<QCoreApplication> app(window ? new QApplication(argc, argv)
                                                 : new QGuiApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("kivana"));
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
    parser.addPositionalArgument(QStringLiteral("YuuPac"), QStringLiteral("Started by Sorano."), QStringLiteral("[YuuPac]"));
    if (const std::optional<int> wrong = sorano::ParseCommandLine(parser, app->arguments(), QStringLiteral("kivana")))
        return *wrong;
    QTextStream err(stderr);
    // One window: a later start hands its command line to the running one.
    sorano::SingleInstance instance(QStringLiteral("kivana"));
    if (window && instance.handOver(parser.positionalArguments().value(0)))
        return 0;

    const QString dataFolder = sorano::ResolveDataFolder(sorano::SystemPlatformFolders());
    const sorano::SystemClock clock;
    sorano::NoteStore store(clock);
    const QString storePath = dataFolder + QStringLiteral("/kivana.sqlite");
    if (!store.open(storePath)) {
        const QString problem = QStringLiteral("%1 を開けませんでした。\n%2").arg(storePath, store.error());
        if (!window) {
            err << "kivana: " << problem << '\n';
            return 1;
        }
        sorano::QtDialogs(nullptr).ask(sorano::Warning(QStringLiteral("納品書作成"), problem));
        return 1;
    }
    if (!window) {
        if (!parser.isSet(QStringLiteral("pdf"))) {
            err << "kivana: --pdf OUT.pdf [--type nouhin|seikyu|both] [--rate ITEM=RATE]... (see kivana --help)\n";
            return 2;
        }
        return MakePdf(parser, store, dataFolder, clock);
    }

    sorano::QtDialogs dialogs;
    sorano::DeliveryNoteWindow noteWindow(store, dataFolder, clock, dialogs);
    dialogs.setParent(&noteWindow);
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
        if (key && key->keyCode == 122 && key->shift == 1)
            noteWindow.loadHandoff();
    });
    if (!keys.listen())
        err << "kivana: " << keys.errorString() << '\n';
    noteWindow.loadHandoff();
    noteWindow.show();
    if (qEnvironmentVariableIsSet("SORANO_EXIT_AFTER_SHOW"))
        QTimer::singleShot(0, &noteWindow, &QWidget::close);
    const int status = app->exec();
    keys.close();
    return status;
}
