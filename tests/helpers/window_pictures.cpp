// Takes pictures of the real window, for the manual and for looking at: the window in each of
// the four kinds with sample content and a few marks pressed, and the settings and library
// panels open; and the companions' windows.
//   window_pictures FOLDER   writes window-standard.png ... window-library.png into FOLDER

#include "core/SlipFields.h"
#include "editor/MainWindow.h"
#include "editor/PreviewDialog.h"
#include "editor/SlipView.h"
#include "postal/PostcodeSource.h"
#include "postal/PostcodeTable.h"
#include "print/PrintFonts.h"
#include "windows/PostcodeSearchWindow.h"

#include "ProgramWindow.h"
#include "TypicalSlip.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTextStream>

using namespace sorano;

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        QTextStream(stderr) << "usage: window_pictures FOLDER\n";
        return 2;
    }
    InstallFontSubstitutes();
    const QString folder = app.arguments().at(1);
    QDir().mkpath(folder);
    QTemporaryDir home;
    ProgramWindow program(home.path());
    program.start();
    program.show();
    FillTypicalSlip(program.record);
    const std::pair<SlipKind, const char*> kinds[] = {{SlipKind::Standard, "standard"},
                                                      {SlipKind::Gift, "gift"},
                                                      {SlipKind::Collect, "collect"},
                                                      {SlipKind::Cool, "cool"}};
    bool saved = true;
    for (const auto& [kind, name] : kinds) {
        program.record.selectKind(kind);
        QApplication::processEvents();
        saved &= program.window.grab().save(folder + QStringLiteral("/window-%1.png").arg(name));
    }
    program.record.selectKind(SlipKind::Standard);
    program.window.runCommand(0);
    QApplication::processEvents();
    saved &= program.window.grab().save(folder + "/window-settings.png");
    program.window.runCommand(0);
    QDir().mkpath(home.path() + "/Mem_Data");
    program.window.runCommand(12);
    QApplication::processEvents();
    saved &= program.window.grab().save(folder + "/window-library.png");
    // The print preview of each kind.
    for (const auto& [kind, name] : kinds) {
        program.record.selectKind(kind);
        PreviewDialog preview(PreviewContent{program.record, program.settings, {}, nullptr, {}},
                              program.window.labelBuff(), nullptr);
        preview.resize(900, 560);
        preview.show();
        QApplication::processEvents();
        preview.previewWidget()->fitInView();
        QApplication::processEvents();
        saved &= preview.grab().save(folder + QStringLiteral("/preview-%1.png").arg(name));
    }
    program.window.close();

    // The companions' windows.
    QString problem;
    const QList<PostcodeRow> rows =
        ReadPostcodeSource(QStringLiteral(SORANO_FIXTURES "/postcodes"), &problem);
    PostcodeSearchWindow search(*PostcodeTable::fromBytes(PackPostcodeTable(rows), "fixture"),
                                [](const PostcodeEntry&) { return false; });
    search.setQuery(QStringLiteral("100"));
    search.show();
    QApplication::processEvents();
    saved &= search.grab().save(folder + "/postcode-search.png");
    return saved ? 0 : 1;
}
