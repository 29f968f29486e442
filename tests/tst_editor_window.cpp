// The slip window under the offscreen platform: the layout of each kind, the Enter walks,
// the marks, the swap, pasted line breaks, refused characters, and start-up and shutdown.

#include "application/Session.h"
#include "editor/FieldBox.h"
#include "editor/ImageButton.h"
#include "RecordingSurface.h"
#include "editor/ImageCommand.h"
#include "editor/QtTranslations.h"
#include "editor/LibraryPanel.h"
#include "editor/MainWindow.h"
#include "editor/MarkButton.h"
#include "editor/QtDialogs.h"
#include "editor/SettingsPanel.h"
#include "editor/SlipView.h"
#include "print/PrintFonts.h"

#include "ProgramWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace sorano;
using screen::Panel;

namespace {

// The program's window over a temporary home, started and shown.
struct Program : TemporaryHome, ProgramWindow {
    // TemporaryHome is listed first among the bases, so its home exists before ProgramWindow is
    // built from home.path(). QVERIFY sits in a void lambda because it returns from the function
    // it is in: a failure is recorded, and the constructor still finishes.
    Program() : ProgramWindow(home.path()) {
        start();
        [&] { QVERIFY(show()); }();
    }

    SlipView& view() { return window.slipView(); }
    // Visibility is judged relative to the window, so the answer does not depend on whether the
    // window itself is on screen.
    bool shown(Panel panel) { return view().panel(panel)->isVisibleTo(&window); }
    FieldBox* box(int n) { return view().box(n); }
    // Returns the field number of the focused box, or -1 when focus is elsewhere or nowhere.
    int focused() {
        auto* box = qobject_cast<FieldBox*>(QApplication::focusWidget());
        return box ? box->field() : -1;
    }
    // Clicks the kind button as a user would, so that the view's own handlers make the change.
    void chooseKind(SlipKind kind) { QTest::mouseClick(view().kindButton(kind), Qt::LeftButton); }
};

// Types text as an input method commits it, so that any characters reach the box.
void Type(QWidget* box, const QString& text) {
    // The committed string goes straight to the widget as one event. Kana, kanji and characters no
    // key produces arrive this way, without any key presses.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

} // namespace

class EditorWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The toolkit's standard texts in Japanese: the buttons of a question and of a file
    // dialog read as the question's own words say.
    void standardTextsInJapanese() {
        // The translations must install. Otherwise the English texts would fail every comparison
        // below.
        QVERIFY(InstallQtTranslations(*QCoreApplication::instance()));
        QMessageBox box(QMessageBox::Question, "Sorano", "?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // The accelerator marker is removed before comparing, so only the visible text counts.
        QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("はい(Y)"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("ファイル名(&N):"));
    }

    void windowAsItOpens() {
        Program program;
        QCOMPARE(program.window.windowTitle(), QStringLiteral("Sorano[Pipitworksアプリ]"));
        QCOMPARE(program.window.topBar()->text(), QStringLiteral("Ver. 23.00     "));
        QCOMPARE(program.window.topBar()->width(), MainWindow::ClientWidth);
        QVERIFY(program.window.topBar()->alignment() & Qt::AlignRight);
        // The view is centred in the client area. With integer division, x = (792 - 689) / 2 = 51
        // and y = (546 + 64 - 390) / 2 = 110.
        QCOMPARE(program.view().pos(), QPoint((792 - 689) / 2, (546 + 64 - 390) / 2));
        QCOMPARE(program.window.settingsPanel()->pos(), QPoint(248, 56));
        QVERIFY(!program.window.settingsPanel()->isVisible());
        // Focus starts on field 0, and field 12 starts with 26.
        QCOMPARE(program.focused(), 0);
        QCOMPARE(program.box(12)->text(), QStringLiteral("26"));
        QVERIFY(program.view().kindButton(SlipKind::Standard)->isChecked());
        QCOMPARE(program.box(0)->geometry(), QRect(118, 28, 105, 22));
        QCOMPARE(program.box(25)->alignment() & Qt::AlignRight, Qt::AlignRight);
        // Box 0 takes no input-method text, while box 2 does.
        QVERIFY(!program.box(0)->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(program.box(2)->testAttribute(Qt::WA_InputMethodEnabled));
        // These three boxes are hidden on a standard slip.
        for (const int hidden : {21, 36, 37})
            QVERIFY(!program.box(hidden)->isVisibleTo(&program.window));
        // In the middle of its screen, with the program's icon.
        const QRect screen = program.window.screen()->availableGeometry();
        // The frame's centre may be at most 2 pixels, counted as Manhattan distance, from the
        // centre of the screen's available area.
        QVERIFY((program.window.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
        QVERIFY(!program.window.windowIcon().isNull());
    }

    // A pressed mark is told from the others at a glance; the kind buttons stand on white.
    void pressedMarksAndKindButtonsShowPlainly() {
        Program program;
        QTest::mouseClick(program.view().button(OptionArray::Option2, 1), Qt::LeftButton);
        const QImage shot = program.window.grab().toImage();
        // Reads the colour of a point given in the widget's own coordinates from one grab of the
        // whole window.
        const auto faceAt = [&](QWidget* widget, QPoint inWidget) {
            return shot.pixelColor(widget->mapTo(&program.window, inWidget));
        };
        MarkButton* pressed = program.view().button(OptionArray::Option2, 1);
        MarkButton* resting = program.view().button(OptionArray::Option2, 2);
        // A pressed mark must be dark (lightness under 80) and a resting one near white (over
        // 230).
        QVERIFY(faceAt(pressed, QPoint(3, 3)).lightness() < 80);
        QVERIFY(faceAt(resting, QPoint(3, 3)).lightness() > 230);
        QRadioButton* kind = program.view().kindButton(SlipKind::Cool);
        // Samples near the button's right edge, away from the indicator and the label.
        QCOMPARE(faceAt(kind, QPoint(kind->width() - 2, kind->height() / 2)), QColor(Qt::white));
    }

    void kindTable_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("shownPanels");
        using P = Panel;
        // Panels are stored as ints in the data column and compared by number.
        const auto list = [](std::initializer_list<P> panels) {
            QList<int> out;
            for (const P p : panels)
                out << int(p);
            return out;
        };
        QTest::newRow("standard") << 0
                                  << list({P::Frame1, P::Frame3, P::Frame5, P::Frame7, P::Frame12,
                                           P::Picture5, P::Frame4, P::Frame6, P::Frame13,
                                           P::PictureF});
        QTest::newRow("gift") << 1 << list({P::PictureC, P::PictureD, P::PictureE});
        QTest::newRow("collect") << 2
                                 << list({P::Frame1, P::Frame3, P::Frame5, P::Frame7, P::Frame12,
                                          P::Picture5, P::Picture4, P::Frame6, P::PictureA,
                                          P::PictureB});
        QTest::newRow("cool") << 3
                              << list({P::Frame1, P::Frame3, P::Frame5, P::Frame7, P::Frame12,
                                       P::Picture5, P::Frame13, P::PictureF});
    }
    void kindTable() {
        QFETCH(int, kind);
        QFETCH(QList<int>, shownPanels);
        Program program;
        const auto k = static_cast<SlipKind>(kind);
        // First picks a different kind (Cool for a standard row, Standard for the others), so that
        // clicking k is a real change and its handlers run.
        program.chooseKind(k == SlipKind::Standard ? SlipKind::Cool : SlipKind::Standard);
        program.chooseKind(k);
        QCOMPARE(program.record.currentKind(), k);
        const QList<Panel> switched{
            Panel::Frame1,   Panel::Frame3,   Panel::Frame4,   Panel::Frame5,
            Panel::Frame6,   Panel::Frame7,   Panel::Frame12,  Panel::Frame13,
            Panel::Picture4, Panel::Picture5, Panel::PictureA, Panel::PictureB,
            Panel::PictureC, Panel::PictureD, Panel::PictureE, Panel::PictureF};
        // Every switched panel must be shown exactly when the row lists it. Panels missing from
        // the row must be hidden.
        for (const Panel panel : switched)
            QVERIFY2(program.shown(panel) == shownPanels.contains(int(panel)),
                     qPrintable(QStringLiteral("panel %1").arg(int(panel))));
        // Box 34 exists only on cool slips. Option5 mark 2 reads 回 on collect slips and 電ﾏ
        // otherwise.
        QCOMPARE(program.box(34)->isVisibleTo(&program.window), k == SlipKind::Cool);
        QCOMPARE(program.view().button(OptionArray::Option5, 2)->text(),
                 k == SlipKind::Collect ? QStringLiteral("回") : QStringLiteral("電ﾏ"));
        // Option5 mark 4 is hidden on collect slips, and Option1 mark 5 on cool slips.
        QCOMPARE(!program.view().button(OptionArray::Option5, 4)->isHidden(),
                 k != SlipKind::Collect);
        QCOMPARE(!program.view().button(OptionArray::Option1, 5)->isHidden(), k != SlipKind::Cool);
        // Some panels move with the kind, for example Frame6 at y 224 on standard slips and 190 on
        // collect slips.
        if (k == SlipKind::Standard)
            QCOMPARE(program.view().panel(Panel::Frame6)->y(), 224);
        if (k == SlipKind::Collect)
            QCOMPARE(program.view().panel(Panel::Frame6)->y(), 190);
        if (k == SlipKind::Cool)
            QCOMPARE(program.view().panel(Panel::Frame13)->y(), 240);
        QCOMPARE(program.view().shopLabel()->y(), k == SlipKind::Gift ? 190 : 224);
        // After a kind change, focus goes back to field 0.
        QCOMPARE(program.focused(), 0);
    }

    void kindChangeDeselects() {
        Program program;
        // Option1 mark 5 is hidden on cool slips, and Option5 mark 3 is dropped on collect slips.
        QTest::mouseClick(program.view().button(OptionArray::Option1, 5), Qt::LeftButton);
        QTest::mouseClick(program.view().button(OptionArray::Option5, 3), Qt::LeftButton);
        QVERIFY(program.record.isSelected(OptionArray::Option1, 5));
        program.chooseKind(SlipKind::Cool);
        // Switching kinds clears a mark the new kind hides, both in the record and on the button,
        // but keeps marks that are still shown.
        QVERIFY(!program.record.isSelected(OptionArray::Option1, 5));
        QVERIFY(!program.view().button(OptionArray::Option1, 5)->isChecked());
        QVERIFY(program.record.isSelected(OptionArray::Option5, 3));
        program.chooseKind(SlipKind::Collect);
        QVERIFY(!program.record.isSelected(OptionArray::Option5, 3));
        program.chooseKind(SlipKind::Standard);
        // Going back to Standard does not bring back a mark cleared earlier.
        QVERIFY(!program.record.isSelected(OptionArray::Option1, 5));
    }

    void giftRowsSurviveAKindChange() {
        Program program;
        program.chooseKind(SlipKind::Gift);
        QTest::keyClicks(program.box(39), "3");
        QTest::keyClicks(program.box(40), "1500");
        // 3 × 1500 gives 4500 in box 41.
        QCOMPARE(program.box(41)->text(), QStringLiteral("4500"));
        program.chooseKind(SlipKind::Standard);
        program.chooseKind(SlipKind::Gift);
        // After a round trip through Standard, the gift rows and the total in box 65 still hold
        // 4500.
        QCOMPARE(program.box(41)->text(), QStringLiteral("4500"));
        QCOMPARE(program.box(65)->text(), QStringLiteral("4500"));
    }

    void enterWalks_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("walk");
        // The Enter walk on standard slips ends at 33 twice: Return on the last field leaves focus
        // there. The gift, collect and cool walks wrap back to field 0 instead.
        QList<int> standard{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 17, 18, 19, 20, 22,
                            23, 24, 25, 26, 27, 28, 12, 13, 14, 15, 16, 29, 30, 31, 32, 33, 33};
        QTest::newRow("standard") << 0 << 0 << standard;
        QList<int> gift{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18};
        // The gift walk passes fields 38 to 65 in number order.
        for (int n = 38; n <= 65; ++n)
            gift << n;
        gift << 12 << 13 << 14 << 15 << 16 << 69 << 70 << 29 << 30 << 31 << 66 << 67 << 68 << 0;
        QTest::newRow("gift") << 1 << 0 << gift;
        QTest::newRow("collect") << 2 << 0 << QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                         10, 11, 17, 18, 19, 20, 25, 26, 27, 28,
                                                         35, 12, 13, 14, 15, 16, 29, 30, 31, 0};
        QTest::newRow("cool") << 3 << 0 << QList<int>{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                      11, 17, 18, 19, 20, 25, 26, 27, 28, 12, 13,
                                                      14, 15, 16, 29, 30, 31, 32, 33, 34, 0};
    }
    void enterWalks() {
        QFETCH(int, kind);
        QFETCH(int, start);
        QFETCH(QList<int>, walk);
        Program program;
        program.chooseKind(static_cast<SlipKind>(kind));
        program.view().focusField(start);
        // Before each Return, the focused field must be the next one in the walk.
        for (qsizetype i = 0; i < walk.size(); ++i) {
            QCOMPARE(program.focused(), walk[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }

    void selectAllOnFocus() {
        Program program;
        program.box(5)->setText("山田");
        program.record.setField(5, "山田");
        // Focusing a field selects all of its text, so typing replaces it. The text is set both in
        // the box and in the record, so the two agree.
        program.view().focusField(5);
        // The selection may come after focus through the event loop, hence QTRY_COMPARE.
        QTRY_COMPARE(program.box(5)->selectedText(), QStringLiteral("山田"));
        Type(program.box(5), "佐藤");
        QCOMPARE(program.record.field(5), QStringLiteral("佐藤"));
    }

    void doubleClickLeavesTheSetEmpty() {
        Program program;
        MarkButton* morning = program.view().button(OptionArray::Option2, 1);
        QTest::mouseClick(morning, Qt::LeftButton);
        QVERIFY(program.record.isSelected(OptionArray::Option2, 1));
        // A single click on a pressed mark does not toggle it off.
        QTest::mouseClick(morning, Qt::LeftButton); // a second click keeps it
        QVERIFY(morning->isChecked());
        // A double click clears every mark of Option2, 0 to 5.
        QTest::mouseDClick(morning, Qt::LeftButton);
        for (int m = 0; m < 6; ++m)
            QVERIFY(!program.record.isSelected(OptionArray::Option2, m));
        QVERIFY(!morning->isChecked());
        // Split sets: a gift size and a non-gift size at once.
        QTest::mouseClick(program.view().button(OptionArray::Option1, 2), Qt::LeftButton);
        program.chooseKind(SlipKind::Gift);
        QTest::mouseClick(program.view().button(OptionArray::Option1, 8), Qt::LeftButton);
        QVERIFY(program.record.isSelected(OptionArray::Option1, 2));
        QVERIFY(program.record.isSelected(OptionArray::Option1, 8));
    }

    void swapTwice() {
        Program program;
        QTest::keyClicks(program.box(0), "100-0001");
        Type(program.box(11), "佐藤");
        // The swap exchanges the sender and recipient sides: box 0 goes to box 6 and box 11 to box
        // 5. Box 0 then takes box 6's empty text.
        QTest::mouseClick(program.view().swapButton(), Qt::LeftButton);
        QCOMPARE(program.box(6)->text(), QStringLiteral("100-0001"));
        QCOMPARE(program.box(5)->text(), QStringLiteral("佐藤"));
        QVERIFY(program.box(0)->text().isEmpty());
        // A second swap restores the original placement.
        QTest::mouseClick(program.view().swapButton(), Qt::LeftButton);
        QCOMPARE(program.box(0)->text(), QStringLiteral("100-0001"));
        QCOMPARE(program.box(11)->text(), QStringLiteral("佐藤"));
    }

    // A slip by keyboard alone: typed, two marks toggled by Tab and Space, the kind chosen
    // the same way, the preview by Ctrl+Shift+P and the print by Ctrl+P; a shortcut does
    // nothing while a dialog is in front.
    void wholeSlipByKeyboard() {
        Program program;
        // The printers are replaced by recording surfaces, so printing only counts documents in
        // documentsEnded. Nothing reaches a real spooler.
        RecordingPrinters printers;
        program.window.setPrinterSurfaces(printers);
        program.settings.setCurrentPrinter("Slips");
        program.window.activateWindow();
        // Key clicks only reach the widgets once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        QVERIFY(program.view().focusField(SlipField::Name(SlipField::Recipient)));
        QVERIFY2(QApplication::focusWidget(), "no focus in the window");
        QTest::keyClicks(QApplication::focusWidget(), "Aoki");
        QCOMPARE(program.record.field(SlipField::Name(SlipField::Recipient)), QStringLiteral("Aoki"));

        // Tab from the last box reaches every mark and the kind buttons, in screen order.
        const auto tabTo = [&](QWidget* target) {
            program.view().focusField(SlipField::Name(SlipField::Recipient));
            for (int i = 0; i < 300 && QApplication::focusWidget() &&
                            QApplication::focusWidget() != target;
                 ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            return QApplication::focusWidget() == target;
        };
        MarkButton* fragile = program.view().button(OptionArray::Option7, 0);
        QVERIFY(tabTo(fragile));
        QTest::keyClick(fragile, Qt::Key_Space);
        QVERIFY(program.record.isSelected(OptionArray::Option7, 0));
        QTest::keyClick(fragile, Qt::Key_Space);
        QVERIFY(!program.record.isSelected(OptionArray::Option7, 0));
        // The third Space leaves the fragile mark selected.
        QTest::keyClick(fragile, Qt::Key_Space);
        MarkButton* pickup = program.view().button(OptionArray::Option3, 0);
        QVERIFY(tabTo(pickup));
        QTest::keyClick(pickup, Qt::Key_Space);
        QVERIFY(program.record.isSelected(OptionArray::Option3, 0));
        QRadioButton* cool = program.view().kindButton(SlipKind::Cool);
        QVERIFY(tabTo(cool));
        // The kind buttons in their screen order: 普通, クール, ギフト, コレクト.
        QTest::keyClick(cool, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), program.view().kindButton(SlipKind::Gift));
        QVERIFY(tabTo(cool));
        QTest::keyClick(cool, Qt::Key_Space);
        QCOMPARE(program.record.currentKind(), SlipKind::Cool);

        bool previewShown = false;
        // The preview dialog runs its own modal loop, so this timer fires inside it. The timer
        // presses Ctrl+P on the preview and then closes it.
        QTimer::singleShot(300, [&] {
            auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            previewShown = preview && preview->objectName() == QStringLiteral("PreviewDialog");
            // Ctrl+P belongs to the window: with the preview in front it prints nothing.
            if (preview)
                QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
            if (preview)
                preview->reject();
        });
        // Ctrl+Shift+P opens the preview and blocks until the timer rejects it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(previewShown);
        // No document was finished, so Ctrl+P in the preview printed nothing.
        QCOMPARE(printers.surface.documentsEnded, 0);
        program.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        QWidget* focus = QApplication::focusWidget();
        // If no widget has focus, the shortcut is sent to the window itself.
        QTest::keyClick(focus ? focus : &program.window, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(printers.surface.documentsEnded, 1);
        QVERIFY(program.window.image(ImageCommand::Print)->toolTip().endsWith(QStringLiteral("（Ctrl+P）")));
        program.window.close();
    }

    // A text longer than its box shows its start once the box is left.
    void longTextShowsItsStartWhenLeft() {
        Program program;
        program.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&program.window));
        const int line = SlipField::AddressLine(SlipField::Recipient, 0);
        QVERIFY(program.view().focusField(line));
        Type(program.box(line), QStringLiteral("東京都千代田区丸の内一丁目一番一号パレスサイドビルディング九階"));
        // Moves the cursor to the end without selecting, so that leaving the box must bring it
        // back to 0.
        program.box(line)->end(false);
        QVERIFY(program.box(line)->cursorPosition() > 0);
        QVERIFY(program.view().focusField(SlipField::Name(SlipField::Recipient)));
        QCOMPARE(program.box(line)->cursorPosition(), 0);
    }

    void pastedLineBreaksAreRemoved() {
        Program program;
        // Both LF and CRLF breaks are dropped, and nothing is put in their place.
        QApplication::clipboard()->setText("東京都\n千代田区\r\n1-1");
        program.view().focusField(2);
        QTest::keySequence(program.box(2), QKeySequence::Paste);
        QCOMPARE(program.record.field(2), QStringLiteral("東京都千代田区1-1"));
        QCOMPARE(program.box(2)->text(), QStringLiteral("東京都千代田区1-1"));
    }

    void unstorableTextIsRefused() {
        Program program;
        Type(program.box(5), "山田");
        // A character that cannot be stored is refused whole: neither the box nor the record
        // changes.
        Type(program.box(5), "☃");
        QCOMPARE(program.box(5)->text(), QStringLiteral("山田"));
        QCOMPARE(program.record.field(5), QStringLiteral("山田"));
        // Pasting text with one such character refuses the whole paste, not just that character.
        QApplication::clipboard()->setText("雪☃");
        QTest::keySequence(program.box(5), QKeySequence::Paste);
        QCOMPARE(program.record.field(5), QStringLiteral("山田"));
        QCOMPARE(RefusedCharacterNote(QStringLiteral("☃")),
                 QStringLiteral("「☃」（U+2603）は入力できない文字です"));
        // A character outside the Basic Multilingual Plane is named by its own code point,
        // U+1F600.
        QCOMPARE(RefusedCharacterNote(QStringLiteral("😀")),
                 QStringLiteral("「😀」（U+1F600）は入力できない文字です"));
        // Look-alikes from a Mac or a web page come in as their twins, not refused.
        QApplication::clipboard()->setText("06−6345〜1234");
        program.view().focusField(1);
        QTest::keySequence(program.box(1), QKeySequence::Paste);
        QCOMPARE(program.record.field(1), QStringLiteral("06－6345～1234"));
        QCOMPARE(program.box(1)->text(), QStringLiteral("06－6345～1234"));
    }

    // The list of problems before printing: a click on an entry goes back to mend it.
    void problemListGoesBackToTheBox() {
        QWidget parent;
        QtDialogs dialogs;
        dialogs.setParent(&parent);
        const QList<SlipProblem> problems{{0, "お届け先 郵便番号", "入力されていません"},
                                          {5, "お届け先 氏名", "入力されていません"}};
        // With a zero timeout, the timer fires once the problem list's modal loop is running.
        // Clicking entry 1 must close the list and report that entry.
        QTimer::singleShot(0, [] {
            auto* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog && dialog->objectName() == QStringLiteral("ProblemList"));
            auto* list = dialog->findChild<QListWidget*>();
            QCOMPARE(list->count(), 2);
            // Each entry reads as its field's label, a fullwidth colon, and the problem.
            QCOMPARE(list->item(1)->text(), QStringLiteral("お届け先 氏名：入力されていません"));
            emit list->itemClicked(list->item(1));
        });
        int chosen = -1;
        // printDespite returns false when the user goes back to mend a problem, and puts the
        // chosen entry in chosen.
        QVERIFY(!dialogs.printDespite(problems, chosen));
        QCOMPARE(chosen, 1);

        QTimer::singleShot(0, [] {
            auto* dialog = QApplication::activeModalWidget();
            for (auto* button : dialog->findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("印刷する"))
                    button->click();
            }
        });
        // Pressing 印刷する returns true and sets chosen to -1.
        QVERIFY(dialogs.printDespite(problems, chosen));
        QCOMPARE(chosen, -1);
    }

    // A message box breaks its text only where the message does, and carries the message's
    // own title.
    void messageBoxesKeepTheirLines() {
        QWidget parent;
        QtDialogs dialogs;
        dialogs.setParent(&parent);
        const QString text = QStringLiteral(
            "お使いのプリンタは、このソフトで印刷する用紙サイズをサポートしていません。\r\n"
            "A4サイズに設定します。連続した印刷は正しく動作しない可能性があります。");
        QString title;
        int lines = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The box is shown before measuring, so that the label has its final laid-out height.
            box->show();
            title = box->windowTitle();
            const QLabel* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // Height divided by line spacing, rounded, counts the shown lines. Two lines means no
            // wrapping beyond the message's own CRLF.
            lines = qRound(label->height() / double(label->fontMetrics().lineSpacing()));
            box->accept();
        });
        dialogs.ask(Warning(QStringLiteral("[Pipitworksアプリ]"), text));
        QCOMPARE(title, QStringLiteral("[Pipitworksアプリ]"));
        QCOMPARE(lines, 2);
    }

    void fontChoiceReachesTheBoxes() {
        Program program;
        // Font 1 reaches box 5 and the label buffer, while box 40 keeps ＭＳ Ｐゴシック.
        program.settings.chooseFont(1);
        QCOMPARE(program.box(5)->font().family(), PrintFontName(1));
        QCOMPARE(program.box(40)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
        QCOMPARE(program.window.labelBuff().fontName(), PrintFontName(1));
    }

    void kindChangeHidesTheLibraryPanel() {
        Program program;
        program.window.libraryPanel()->show();
        program.chooseKind(SlipKind::Gift);
        // Choosing a kind hides the library panel.
        QVERIFY(!program.window.libraryPanel()->isVisible());
    }

    void closingWritesTheStateFile() {
        QTemporaryDir home;
        {
            ProgramWindow program(home.path());
            program.start();
            QVERIFY(program.show());
            QTest::mouseClick(program.window.slipView().kindButton(SlipKind::Collect),
                              Qt::LeftButton);
            Type(program.window.slipView().box(11), "依頼主");
            Type(program.window.slipView().box(5), "届け先");
            program.window.close();
            QVERIFY(QFile::exists(program.workspace.folders.stateFile));
        }
        // The next start restores the kind and the text of field 11, but field 5 comes back empty.
        ProgramWindow next(home.path());
        next.start();
        QCOMPARE(next.record.currentKind(), SlipKind::Collect);
        QVERIFY(next.window.slipView().kindButton(SlipKind::Collect)->isChecked());
        QCOMPARE(next.window.slipView().box(11)->text(), QStringLiteral("依頼主"));
        QVERIFY(next.window.slipView().box(5)->text().isEmpty());
    }
};

// Runs the slots under one QApplication, on whatever platform the runner sets, such as offscreen.
QTEST_MAIN(EditorWindowTest)
#include "tst_editor_window.moc"
