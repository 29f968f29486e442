// The toolbar, the settings panel, the slip library panel and the hover highlight, in the
// window under the offscreen platform with scripted message boxes.

#include "application/Session.h"
#include "documents/SlipLibrary.h"
#include "editor/FieldBox.h"
#include "editor/HoverMask.h"
#include "editor/ImageButton.h"
#include "editor/LibraryPanel.h"
#include "editor/ManualWindow.h"
#include "editor/MainWindow.h"
#include "editor/SettingsPanel.h"
#include "editor/SlipView.h"

#include <QTextBrowser>

#include "ProgramWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;

namespace {

// Creates an empty file at path, or empties an existing one. QVERIFY's early return leaves only
// this helper, so a failed open is recorded as a failure while the caller carries on.
void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// The window over a temporary home whose program folder holds the address book and whose
// base folder holds "Mem_Data", unless asked otherwise.
struct Program : TemporaryHome, ProgramWindow {
    // Base classes are built in declaration order, so TemporaryHome exists before ProgramWindow's
    // initializer reads home.path(). The program folder gets a file named "memora" unless memora
    // is false, and the home gets "Mem_Data" unless memData is false. One scripted printer is set
    // before start().
    explicit Program(bool memora = true, bool memData = true)
        : ProgramWindow(home.path(), home.path() + "/opt/Sorano") {
        const QString program = home.path() + "/opt/Sorano";
        QDir().mkpath(program);
        QDir().mkpath(home.path() + "/Desktop");
        if (memora)
            Touch(program + "/memora");
        if (memData)
            QDir().mkpath(home.path() + "/Mem_Data");
        printers.names = {"Office"};
        start();
        // The lambda keeps QVERIFY's early return inside itself, so the constructor still finishes
        // when show() fails.
        [&] { QVERIFY(show()); }();
    }

    // Clicks the toolbar or panel image with that op number, left button unless another is given.
    void click(int imageOp, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(window.image(imageOp), button);
    }
    LibraryPanel& library() { return *window.libraryPanel(); }
    // The library folder that slips of the Standard kind are saved in and opened from.
    QString standardFolder() const { return home.path() + "/Mem_Data/Sorano_普通"; }
};

} // namespace

class ToolbarTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives an image op, the top-left corner it must sit at, and its tooltip. Ops 5 and
    // 20 both say "閉じる": they close the settings panel and the library panel, as later tests click
    // them.
    void imagesAtTheirPlaces() {
        Program program;
        const QList<std::tuple<int, QPoint, QString>> images{
            {8, {0, 16}, "新規（Ctrl+N）"},
            {11, {48, 16}, "開く（Ctrl+O）"},
            {12, {96, 16}, "保存（Ctrl+S）"},
            {7, {144, 16}, "メモ帳：テキストファイル出力"},
            {2, {256, 16}, "印刷（Ctrl+P）"},
            {6, {352, 16}, "納品書、請求書作成"},
            {1, {440, 16}, "お届け先の保存、呼び出し"},
            {3, {648, 16}, "Pipitworksホームページへアクセスします"},
            {4, {696, 16}, "説明書"},
            {0, {744, 16}, "設定（Ctrl+,）"},
            {5, {400, 0}, "閉じる"},
            {20, {256, 0}, "閉じる"},
            {9, {66, 26}, "Lumico"},
            {10, {66, 205}, "Lumico"}};
        for (const auto& [imageOp, place, tip] : images) {
            ImageButton* image = program.window.image(imageOp);
            QVERIFY2(image, qPrintable(QString::number(imageOp)));
            QCOMPARE(image->pos(), place);
            QCOMPARE(image->toolTip(), tip);
        }
        // Ops 6 and 1 are wider than the 48-pixel spacing of the other toolbar images.
        QCOMPARE(program.window.image(6)->size(), QSize(82, 48));
        QCOMPARE(program.window.image(1)->size(), QSize(94, 48));
    }

    // Commands fire on any mouse button. A right click on op 8 clears the record, a middle click
    // on op 3 starts the web address, and op 4 opens the manual page from the program folder.
    void commandsOnAnyButton() {
        Program program;
        program.record.setField(0, "100-0001");
        program.click(8, Qt::RightButton);
        QVERIFY(program.record.field(0).isEmpty());
        program.click(3, Qt::MiddleButton);
        program.click(4);
        QCOMPARE(program.launcher.started,
                 (QStringList{"url https://www.pipitworks.com/",
                              "url " + program.workspace.folders.programFolder + "/sorano.htm"}));
        // The manual page must sit next to the test binary's folder, where the build places it.
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + "/../Sorano/sorano.htm"));
    }

    void settingsPanelBlocksTheSlip() {
        Program program;
        program.click(0);
        QVERIFY(program.window.settingsPanel()->isVisible());
        QCOMPARE(program.window.settingsPanel()->pos(), QPoint(248, 56));
        QVERIFY(!program.window.slipView().isEnabled());
        QTest::keyClicks(program.window.slipView().box(0), "123");
        QVERIFY(program.record.field(0).isEmpty());
        program.click(0);
        QVERIFY(!program.window.settingsPanel()->isVisible());
        QVERIFY(program.window.slipView().isEnabled());
        program.click(0);
        program.click(5);
        QVERIFY(!program.window.settingsPanel()->isVisible());
        program.record.selectKind(SlipKind::Gift); // a kind change leaves the panel alone
        program.click(0);
        program.record.selectKind(SlipKind::Standard);
        QVERIFY(program.window.settingsPanel()->isVisible());
    }

    // The panel mirrors the settings both ways. Offset box 0 already held "0" and keyClicks types
    // after it, so the setting receives the raw text "0-2". Setting the paper width in code
    // updates paper box 1, and the printer list shows the single scripted printer.
    void settingsPanelFollowsTheSettings() {
        Program program;
        SettingsPanel& panel = *program.window.settingsPanel();
        program.click(0);
        QCOMPARE(panel.paperBox(0)->text(), program.settings.paper(PrintSettings::PaperNumber));
        QCOMPARE(panel.fontButton(0)->text(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(panel.fontButton(1)->text(), QStringLiteral("ＭＳ Ｐ明朝"));
        QTest::keyClicks(panel.offsetBox(0), "-2");
        QCOMPARE(program.settings.offset(PrintSettings::Vertical), QStringLiteral("0-2"));
        QTest::mouseClick(panel.fontButton(1), Qt::LeftButton);
        QCOMPARE(program.settings.fontIndex(), 1);
        QCOMPARE(program.window.slipView().box(5)->font().family(), QStringLiteral("ＭＳ Ｐ明朝"));
        program.settings.setPaper(PrintSettings::PaperWidth, "254.0");
        QCOMPARE(panel.paperBox(1)->text(), QStringLiteral("254.0"));
        QCOMPARE(panel.printerList()->count(), 1);
        QTest::mouseClick(panel.autoDayBox(), Qt::LeftButton);
        QCOMPARE(program.settings.checkAutoDay(), 1);
    }

    // Half-width and full-width forms of the characters a Windows file name cannot hold are
    // dropped. Everything else, including commas and dots, is kept. A name made only of dropped
    // characters comes out empty.
    void cleanFileName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clean");
        QTest::newRow("slash") << "山田/太郎"
                               << "山田太郎";
        QTest::newRow("full-width stars") << "株式会社＊＊"
                                          << "株式会社";
        QTest::newRow("only removed") << "\\/:*?<>|\""
                                      << "";
        QTest::newRow("full-width set") << "a＂￥／：＊？＜＞｜b"
                                        << "ab";
        QTest::newRow("others kept") << "山田,太郎.txt"
                                     << "山田,太郎.txt";
    }
    void cleanFileName() {
        QFETCH(QString, name);
        QFETCH(QString, clean);
        QCOMPARE(CleanFileName(name), clean);
    }

    // Save fills the name box from field 5 with the slash removed, and Enter confirms. Open lists
    // the one saved file; clicking it fills the name box, and confirming restores field 11. Delete
    // asks first, removes the file, and empties the ".files" folder while keeping the folder
    // itself. The panel stays open.
    void librarySaveOpenDelete() {
        Program program;
        program.record.setField(5, "山田/太郎");
        program.record.setField(11, "依頼主");
        program.click(12);
        LibraryPanel& panel = program.library();
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.title()->text(), QStringLiteral("　保存"));
        QCOMPARE(panel.nameBox()->text(), QStringLiteral("山田太郎"));
        QCOMPARE(panel.folderLabel()->text(), program.standardFolder());
        QVERIFY(QFileInfo(program.standardFolder()).isDir());
        QTest::keyClick(panel.nameBox(), Qt::Key_Return); // Enter presses the button
        QVERIFY(!panel.isVisible());
        QVERIFY(QFile::exists(program.standardFolder() + "/山田太郎"));

        program.record.setField(11, "別人");
        program.click(11);
        QCOMPARE(panel.title()->text(), QStringLiteral("　開く"));
        QCOMPARE(panel.confirmButton()->text(), QStringLiteral("開く"));
        QCOMPARE(panel.fileList()->count(), 1);
        QTest::mouseClick(panel.fileList()->viewport(), Qt::LeftButton, {},
                          panel.fileList()->visualItemRect(panel.fileList()->item(0)).center());
        QCOMPARE(panel.nameBox()->text(), QStringLiteral("山田太郎"));
        QTest::mouseClick(panel.confirmButton(), Qt::LeftButton);
        QCOMPARE(program.record.field(11), QStringLiteral("依頼主"));
        QVERIFY(!panel.isVisible());

        // Delete, with the slip's ".files" folder.
        QDir().mkpath(program.standardFolder() + "/山田太郎.files");
        Touch(program.standardFolder() + "/山田太郎.files/a.png");
        program.click(11);
        panel.nameBox()->setText("山田太郎");
        program.dialogs.answers = {MessageAnswer::Yes};
        QTest::mouseClick(panel.deleteButton(), Qt::LeftButton);
        QCOMPARE(program.dialogs.shown.last().text, QStringLiteral("山田太郎 を削除しますか？"));
        QCOMPARE(program.dialogs.shown.last().title, QStringLiteral("削除"));
        QVERIFY(!QFile::exists(program.standardFolder() + "/山田太郎"));
        QVERIFY(QDir(program.standardFolder() + "/山田太郎.files").isEmpty());
        QVERIFY(QFileInfo(program.standardFolder() + "/山田太郎.files").isDir());
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.fileList()->count(), 0);
        const qsizetype asked = program.dialogs.shown.size();
        // The file is already gone, so the dialog count must not grow.
        QTest::mouseClick(panel.deleteButton(), Qt::LeftButton); // no such file: no question
        QCOMPARE(program.dialogs.shown.size(), asked);
    }

    // The list reads as the user reads: letter case does not split it, numbers count up.
    void libraryListOrder() {
        // The expected order shows that case is ignored ("allfalse" comes before "Apple") and that
        // digit runs compare as numbers ("item9" comes before "item10").
        Program program;
        QDir().mkpath(program.standardFolder());
        for (const char* name : {"item10", "Banana", "allfalse", "item9", "Apple"})
            Touch(program.standardFolder() + "/" + QString::fromUtf8(name));
        program.click(11);
        QStringList listed;
        for (int i = 0; i < program.library().fileList()->count(); ++i)
            listed << program.library().fileList()->item(i)->text();
        QCOMPARE(listed, (QStringList{"allfalse", "Apple", "Banana", "item9", "item10"}));
    }

    // The panel stays open when the name is empty. Opening a name that does not exist, including
    // names with forbidden characters, reports a missing file and closes the panel. Cool slips use
    // their own folder. A save blocked by a folder of the same name explains why and keeps the
    // panel open.
    void libraryEdgeCases() {
        Program program;
        program.click(12); // empty recipient name: empty name box
        QVERIFY(program.library().nameBox()->text().isEmpty());
        QTest::mouseClick(program.library().confirmButton(), Qt::LeftButton);
        QVERIFY(program.library().isVisible()); // nothing done, the panel stays
        // Names of files that are not there, with characters a file name cannot hold.
        for (const char* name : {"ない\"名前", "ない？名前"}) {
            program.click(11);
            program.library().nameBox()->setText(QString::fromUtf8(name));
            const qsizetype shown = program.dialogs.shown.size();
            QTest::mouseClick(program.library().confirmButton(), Qt::LeftButton);
            QCOMPARE(program.dialogs.shown.size(), shown + 1);
            QCOMPARE(program.dialogs.shown.last().text, QStringLiteral("ファイルがありません"));
            QVERIFY(!program.library().isVisible());
        }

        // Each kind has its own folder; a change of kind closes the panel.
        program.record.selectKind(SlipKind::Cool);
        program.click(11);
        QVERIFY(program.library().folderLabel()->text().endsWith("Sorano_クール"));
        program.record.selectKind(SlipKind::Standard);
        QVERIFY(!program.library().isVisible());

        // A save that fails says why and keeps the panel open.
        program.click(12);
        QVERIFY(QDir().mkpath(program.standardFolder() + "/名前"));
        program.library().nameBox()->setText("名前");
        QTest::mouseClick(program.library().confirmButton(), Qt::LeftButton);
        QVERIFY(program.dialogs.shown.last().text.startsWith("「名前」という名前のフォルダがあるため"));
        QVERIFY(program.library().isVisible());
    }

    // Rows without the address book's marker file, with and without "Mem_Data".
    void libraryNeedsTheAddressBook_data() {
        QTest::addColumn<bool>("memora");
        QTest::addColumn<bool>("memData");
        QTest::newRow("no address book") << false << true;
        QTest::newRow("neither") << false << false;
    }
    // Both library commands are refused with one information question. The scripted answers are
    // replaced before each click: No starts nothing, and Yes on the save command starts only the
    // web address.
    void libraryNeedsTheAddressBook() {
        QFETCH(bool, memora);
        QFETCH(bool, memData);
        Program program(memora, memData);
        program.dialogs.answers = {MessageAnswer::No};
        program.click(11);
        QVERIFY(!program.library().isVisible());
        QCOMPARE(program.dialogs.shown.size(), 1);
        QCOMPARE(program.dialogs.shown[0].text,
                 QStringLiteral("この機能を使用するには Memora をインストールする必要があります\r\n"
                                "インストール後に一度起動して下さい\r\n\r\nPipitworksホームページへ"
                                "アクセスしますか？"));
        QCOMPARE(program.dialogs.shown[0].icon, MessageIcon::Information);
        program.dialogs.answers = {MessageAnswer::Yes};
        program.click(12);
        QCOMPARE(program.launcher.started, QStringList{"url https://www.pipitworks.com/"});
    }

    // On a fresh home with the address book installed but never started, the library opens:
    // the address book's shared folder is made for it.
    void libraryOpensOnAFreshHome() {
        // Marker file present but no "Mem_Data": no question is asked, and the Standard folder is
        // created on the way in.
        Program program(true, false);
        program.click(11);
        QVERIFY(program.dialogs.shown.isEmpty());
        QVERIFY(program.library().isVisible());
        QVERIFY(QFileInfo(program.standardFolder()).isDir());
    }

    // With no browser to start, ? shows the manual in a window of its own and the web image
    // tells the address.
    void manualWithoutABrowser() {
        // With launcher.starts false every start fails. The manual window is then found as a child
        // of the main window. QTRY waits because it may be shown later.
        Program program;
        QFile manual(program.home.path() + "/opt/Sorano/sorano.htm");
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.write("<html><body><h1>説明書の見出し</h1></body></html>");
        manual.close();
        program.launcher.starts = false;
        program.click(4);
        auto* window = program.window.findChild<ManualWindow*>();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QVERIFY(window->browser()->toPlainText().contains(QStringLiteral("説明書の見出し")));
        window->close();
        program.click(3);
        // The web image reports the address in a message box instead.
        QVERIFY(program.dialogs.shown.last().text.endsWith(QStringLiteral("https://www.pipitworks.com/")));
    }

    // No companion program sits in the program folder, so op 6 explains that; only the message's
    // first line is compared. Op 1 starts the address book program with the argument "papp5".
    void companionsFromTheToolbar() {
        Program program;
        program.dialogs.answers = {MessageAnswer::No};
        program.click(6); // no kivana next to the program
        QCOMPARE(program.dialogs.shown.last().text.section("\r\n", 0, 0),
                 QStringLiteral("Kivana Ver23 がインストールされていません"));
        program.click(1);
        QCOMPARE(program.launcher.started.first(),
                 "program " + program.workspace.folders.programFolder + "/memora papp5");
    }

    // Enter in the copies box prints, as the print image does; with no such printer the user
    // is told so.
    void enterInTheCopiesBoxPrints() {
        // Only the scripted printer exists, so printing fails and says so. The print image then
        // raises exactly one more message by the same path.
        Program program;
        QTest::keyClick(program.window.copiesBox(), Qt::Key_Return);
        QVERIFY(program.dialogs.shown.last().text.startsWith("印刷できませんでした。"));
        const qsizetype shown = program.dialogs.shown.size();
        program.click(2);
        QCOMPARE(program.dialogs.shown.size(), shown + 1);
    }

    // The name field, the typed input "123" and a Yes answer give a text file on the desktop. Its
    // name joins the prefix the test expects, the input and the name, separated by spaces.
    void exportFromTheToolbar() {
        Program program;
        program.record.setField(5, "山田");
        program.dialogs.inputs = {QString("123")};
        program.dialogs.answers = {MessageAnswer::Yes};
        program.click(7);
        QVERIFY(QFile::exists(program.home.path() + "/Desktop/261212 123 山田.txt"));
    }

    // The images on the panels and the group bar light up like the toolbar's, and an image
    // lights up again when the mouse moves on within it after a click.
    void panelImagesLightUp() {
        // Each area uses its own mask index: 1 for the settings panel's close image, 3 for the
        // library panel's, 0 for the toolbar, and 2 for image 9. A click hides the mask; moving
        // again inside the same image brings it back.
        Program program;
        program.click(0);
        QTest::mouseMove(program.window.image(5), QPoint(10, 10));
        QTRY_VERIFY(program.window.shownHoverMask());
        QCOMPARE(program.window.hoverMaskIndex(), 1);
        QTest::mouseMove(program.window.image(5), QPoint(20, 20));
        QVERIFY(program.window.shownHoverMask()); // its own moves keep it
        program.click(5);
        QVERIFY(!program.window.shownHoverMask());

        program.click(11);
        QTest::mouseMove(program.window.image(20), QPoint(10, 10));
        QTRY_VERIFY(program.window.shownHoverMask());
        QCOMPARE(program.window.hoverMaskIndex(), 3);
        program.click(20);

        QTest::mouseMove(program.window.image(8), QPoint(10, 10));
        QTRY_COMPARE(program.window.hoverMaskIndex(), 0);
        program.click(8);
        QVERIFY(!program.window.shownHoverMask());
        QTest::mouseMove(program.window.image(8), QPoint(12, 12));
        QTRY_VERIFY(program.window.shownHoverMask());
    }

    // The mask takes the geometry of the image under the mouse and hides over bare parts of the
    // top bar or the slip view.
    void hoverMaskFollowsTheMouse() {
        Program program;
        QTest::mouseMove(program.window.image(8));
        QTRY_VERIFY(program.window.shownHoverMask());
        QCOMPARE(program.window.shownHoverMask()->geometry(), program.window.image(8)->geometry());
        QTest::mouseMove(program.window.image(11));
        QTRY_COMPARE(program.window.shownHoverMask()->geometry(),
                     program.window.image(11)->geometry());
        QCOMPARE(program.window.hoverMaskIndex(), 0);
        QTest::mouseMove(program.window.topBar(), QPoint(600, 5));
        QTRY_VERIFY(!program.window.shownHoverMask());
        QTest::mouseMove(program.window.image(9));
        QTRY_COMPARE(program.window.hoverMaskIndex(), 2);
        QVERIFY(program.window.shownHoverMask());
        // The highlight shows the image yellowish: where the mask lies, blue is taken away
        // and red and green stay as they were.
        QTest::mouseMove(program.window.image(8));
        QTRY_COMPARE(program.window.hoverMaskIndex(), 0);
        QTRY_VERIFY(program.window.shownHoverMask());
        const QImage lit = program.window.grab().toImage();
        QTest::mouseMove(program.window.topBar(), QPoint(600, 5));
        QTRY_VERIFY(!program.window.shownHoverMask());
        const QImage plain = program.window.grab().toImage();
        const QRect image = program.window.image(8)->geometry();
        int yellowed = 0;
        for (int y = image.top(); y <= image.bottom(); ++y) {
            for (int x = image.left(); x <= image.right(); ++x) {
                const QColor before = plain.pixelColor(x, y);
                const QColor after = lit.pixelColor(x, y);
                QCOMPARE(after.red(), before.red());
                QCOMPARE(after.green(), before.green());
                // Masking with 128 keeps only the top bit of blue. A blue of 200 becomes 128 and a
                // blue of 100 becomes 0.
                QCOMPARE(after.blue(), before.blue() & 128);
                yellowed += after.blue() < before.blue() ? 1 : 0;
            }
        }
        // More than a quarter of the image's pixels must actually lose blue, so a mask that
        // changes nothing fails.
        QVERIFY(yellowed > image.width() * image.height() / 4);
        QTest::mouseMove(&program.window.slipView(), QPoint(300, 380));
        QTRY_VERIFY(!program.window.shownHoverMask());
    }
};

QTEST_MAIN(ToolbarTest)
#include "tst_toolbar.moc"
