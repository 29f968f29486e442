// The print preview: the form under the texts, drawn by the print code itself, every text
// inside its box for the four kinds, and the pages of copies and groups.

#include "companions/AddressBookImport.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "editor/PreviewDialog.h"
#include "editor/SlipForm.h"
#include "editor/SlipPreview.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"

#include "TypicalSlip.h"

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace sorano;
using namespace sorano::SlipField;

namespace {

struct Preview {
    QTemporaryDir dir;
    SlipRecord record;
    PrintSettings settings;
    LabelBuff labelBuff{PrintFontName(0)};

    explicit Preview(SlipKind kind) {
        record.selectKind(kind);
        FillTypicalSlip(record);
        settings.setCopies("1");
        settings.setPaper(PrintSettings::PaperNumber, "256");
        settings.setPaper(PrintSettings::PaperWidth, "220");
        settings.setPaper(PrintSettings::PaperHeight, "127");
    }
    PreviewReport paint(const AddressBookGroup* group = nullptr) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("preview.pdf"));
        const SlipForm form(record.currentKind(), labelBuff);
        return PaintSlipPreview(printer, {record, settings, {}, group, {}}, labelBuff, form);
    }
};

} // namespace

class PrintPreviewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutes(); }

    void everyTextInsideItsBox_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("standard") << int(SlipKind::Standard);
        QTest::newRow("gift") << int(SlipKind::Gift);
        QTest::newRow("collect") << int(SlipKind::Collect);
        QTest::newRow("cool") << int(SlipKind::Cool);
    }
    void everyTextInsideItsBox() {
        QFETCH(int, kind);
        Preview preview(static_cast<SlipKind>(kind));
        const PreviewReport report = preview.paint();
        QCOMPARE(report.pages, 1);
        QVERIFY(report.texts > 10);
        QCOMPARE(report.marked, 0);
        // The form's picture lines up with the print layout: no box lies far from the fit.
        const SlipForm form(static_cast<SlipKind>(kind), preview.labelBuff);
        qInfo("largest misfit %.2f mm over %d boxes, %d edges left out", form.largestMisfitMm(),
              form.fittedBoxes(), form.leftOut());
        QVERIFY(form.fittedBoxes() >= 15);
        QVERIFY(form.largestMisfitMm() < 5);
    }

    // A text that has to shrink below 6 pt is marked, and so is one moved off its box.
    void problemsAreMarked() {
        Preview preview(SlipKind::Standard);
        preview.record.setField(Name(Recipient), QString(60, u'長'));
        QVERIFY(preview.paint().marked >= 1);
        Preview moved(SlipKind::Standard);
        moved.settings.setOffset(PrintSettings::Horizontal, "30");
        QVERIFY(moved.paint().marked >= 5);
        Preview calibrated(SlipKind::Standard); // a correction is made up for, not marked
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(calibrated.dir.filePath("c.pdf"));
        const SlipForm form(SlipKind::Standard, calibrated.labelBuff);
        QCOMPARE(PaintSlipPreview(printer, {calibrated.record, calibrated.settings, {3, -2}, nullptr, {}},
                                  calibrated.labelBuff, form)
                     .marked,
                 0);
    }

    // Every page printing gives: the copies, and each marked member of a group.
    void copiesAndGroupPages() {
        Preview preview(SlipKind::Standard);
        preview.settings.setCopies("3");
        QCOMPARE(preview.paint().pages, 3);

        const QString folder = preview.dir.filePath("Gro1");
        QDir().mkpath(folder);
        for (const char* name : {"■A", "B", "■C"}) {
            QFile file(folder + "/" + QString::fromUtf8(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("100\r\n住所\r\n\r\n\r\n名前\r\n\r\n03\r\n");
        }
        AddressBookGroup group{1, folder, GroupEntries(folder), {}};
        preview.settings.setCopies("1");
        QCOMPARE(preview.paint(&group).pages, 2);
        QCOMPARE(preview.record.field(Name(Recipient)), QStringLiteral("山田太郎")); // untouched
    }

    // The dialog itself: its pages, and 印刷 ends it accepted.
    void dialog() {
        Preview preview(SlipKind::Gift);
        PreviewDialog dialog({preview.record, preview.settings, {}, nullptr, {}},
                             preview.labelBuff, nullptr);
        dialog.show();
        QTRY_COMPARE(dialog.previewWidget()->pageCount(), 1);
        QCOMPARE(dialog.report().marked, 0);
        dialog.findChild<QPushButton*>(QStringLiteral("PreviewPrint"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "tst_print_preview.moc"
