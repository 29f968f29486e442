// Takes pictures of the real window, for the manual and for looking at: the window in each of
// the four kinds with sample content and a few marks pressed, and the settings and library
// panels open.
//   window_pictures FOLDER   writes window-standard.png ... window-library.png into FOLDER

#include "core/SlipFields.h"
#include "editor/MainWindow.h"
#include "editor/PreviewDialog.h"
#include "editor/SlipView.h"
#include "print/PrintFonts.h"

#include "ProgramWindow.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTextStream>

using namespace sorano;

namespace {

void FillSample(SlipRecord& record) {
    using namespace SlipField;
    const QStringList recipient{"100-0005", "03-1234-5678", "東京都千代田区丸の内1-1",
                                "丸の内ビル5階", "", "山田太郎"};
    const QStringList sender{"530-0001", "06-9876-5432", "大阪府大阪市北区梅田2-2", "", "",
                             "ソラノ商店"};
    for (int i = 0; i < PartyFieldCount; ++i) {
        record.setField(PartyFirst(Recipient) + i, recipient[i]);
        record.setField(PartyFirst(Sender) + i, sender[i]);
    }
    record.setField(ReceptionYear, "26");
    record.setField(ReceptionMonth, "12");
    record.setField(ReceptionDay, "13");
    record.setField(ItemLine(0), "りんご");
    record.setField(Amount1, "1200");
    record.setField(GiftCell(0, ItemName), "お茶詰め合わせ");
    record.setField(GiftCell(0, Quantity), "2");
    record.setField(GiftCell(0, UnitPrice), "1500");
    record.select(OptionArray::Option1, 2);
    record.select(OptionArray::Option2, 1);
    record.select(OptionArray::Option5, 0);
}

} // namespace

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
    FillSample(program.record);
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
    return saved ? 0 : 1;
}
