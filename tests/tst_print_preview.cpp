// The print preview and the proof PDF: the form's boxes from the print layout under the texts
// drawn by the print code itself, every text of a full slip inside its box for the four
// kinds, red frames for what leaves its box, the same pages in the window and in the PDF, the
// pages of copies and groups, and a correction said rather than drawn.

#include "companions/AddressBookImport.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "editor/PreviewDialog.h"
#include "editor/SlipPreview.h"
#include "documents/SlipFile.h"
#include "print/FormBoxes.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "print/SlipLayout.h"

#include "ProgramRun.h"
#include "TypicalSlip.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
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
        FillFullSlip(record);
        settings.setCopies("1");
        settings.setPaper(PrintSettings::PaperNumber, "256");
        settings.setPaper(PrintSettings::PaperWidth, "220");
        settings.setPaper(PrintSettings::PaperHeight, "127");
    }
    PreviewReport paint(const AddressBookGroup* group = nullptr) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("preview.pdf"));
        return PaintSlipPreview(printer, {record, settings, {}, group, {}}, labelBuff);
    }
};

// The words of a PDF with their boxes, in millimetres from the page's top-left corner.
struct Word {
    QString text;
    QRectF mm;
};
QList<Word> PdfWords(const QString& pdf) {
    QProcess text;
    text.start("pdftotext", {"-bbox", pdf, "-"});
    text.waitForFinished();
    const QString html = QString::fromUtf8(text.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QList<Word> words;
    const double mm = 25.4 / 72;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        words.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                                            QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm))});
    }
    return words;
}

// Whether a printed word lies in the boxes of the form at its origin: it starts in one box
// and ends in one of the same row (digits one to a box read as one word), its middle inside.
bool WordInsideBoxes(const Word& word, const QList<FormBox>& boxes, const QPointF& origin) {
    const auto inRow = [&](double x, const QRectF& box) {
        return x >= box.left() - 0.6 && x <= box.right() + 0.6 && word.mm.center().y() >= box.top() - 0.5 &&
               word.mm.center().y() <= box.top() + box.height() * 1.3;
    };
    for (const FormBox& first : boxes) {
        const QRectF start = first.mm.translated(origin);
        if (!inRow(word.mm.left(), start))
            continue;
        for (const FormBox& last : boxes) {
            const QRectF end = last.mm.translated(origin);
            if (std::abs(end.top() - start.top()) < 0.01 && inRow(word.mm.right(), end))
                return true;
        }
    }
    return false;
}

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
    // A full slip of each kind: the preview frames nothing, and in the proof PDF that
    // sorano-batch writes every printed word lies in its box of the layout, drawn under it.
    void everyTextInsideItsBox() {
        QFETCH(int, kind);
        Preview preview(static_cast<SlipKind>(kind));
        const PreviewReport report = preview.paint();
        QCOMPARE(report.pages, 1);
        QVERIFY(report.texts > 20);
        QCOMPARE(report.marked, 0);

        const QString slip = preview.dir.filePath("slip.txt");
        QVERIFY(SaveSlipFile(slip, preview.record, preview.settings));
        const QString pdf = preview.dir.filePath("proof.pdf");
        const ProgramRun run = RunProgram(SORANO_BATCH, {"--proof", "-o", pdf, slip}, preview.dir.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        QVERIFY2(!run.err.contains("red"), qPrintable(run.err));
        const QList<FormBox> boxes = FormBoxes(static_cast<SlipKind>(kind));
        QStringList captions;
        for (const FormBox& box : boxes)
            captions << box.caption.split(u' ');
        int checked = 0;
        for (const Word& word : PdfWords(pdf)) {
            if (captions.contains(word.text))
                continue;
            ++checked;
            QVERIFY2(WordInsideBoxes(word, boxes, {layout::OriginXMm, layout::OriginYMm}),
                     qPrintable(QStringLiteral("%1 at %2,%3..%4").arg(word.text).arg(word.mm.left()).arg(word.mm.top())
                                    .arg(word.mm.right())));
        }
        QVERIFY(checked > 15);
    }

    // A text that has to shrink below 6 pt is framed, and so is one moved off its box or
    // beyond the digit boxes; the proof says how many.
    void problemsAreMarked() {
        Preview preview(SlipKind::Standard);
        preview.record.setField(Name(Recipient), QString(60, u'長'));
        QCOMPARE(preview.paint().marked, 1);
        Preview phone(SlipKind::Standard);
        phone.record.setField(Telephone(Recipient), "03-1234-5678-9012"); // 14 digits in 11 boxes
        QCOMPARE(phone.paint().marked, 3);
        Preview moved(SlipKind::Standard);
        moved.settings.setOffset(PrintSettings::Horizontal, "30"); // the boxes move with the origin
        QCOMPARE(moved.paint().marked, 0);

        const QString slip = preview.dir.filePath("long.txt");
        QVERIFY(SaveSlipFile(slip, preview.record, preview.settings));
        const ProgramRun run = RunProgram(SORANO_BATCH, {"--proof", "-o", preview.dir.filePath("p.pdf"), slip},
                                          preview.dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("1 text framed in red"), qPrintable(run.err));
        QCOMPARE(RunProgram(SORANO_BATCH, {"--proof", slip}, preview.dir.path()).exitCode, 2);
    }

    // The window's preview and the proof PDF draw the same pages: the same words at the same
    // places. A correction is not drawn; the preview says it is added when printing.
    void previewAndProofAgree() {
        Preview preview(SlipKind::Gift);
        preview.record.setField(GiftCell(2, ItemName), QString(40, u'長'));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(preview.dir.filePath("window.pdf"));
        const PreviewReport shown = PaintSlipPreview(printer, {preview.record, preview.settings, {3, -2}, nullptr, {}},
                                                     preview.labelBuff);
        PreviewReport saved;
        QVERIFY(!SaveProofPdf(preview.dir.filePath("proof.pdf"), {preview.record, preview.settings, {}, nullptr, {}},
                              preview.labelBuff, &saved));
        QCOMPARE(shown.marked, 1);
        QCOMPARE(saved.marked, shown.marked);
        QCOMPARE(saved.texts, shown.texts);
        const QList<Word> window = PdfWords(preview.dir.filePath("window.pdf"));
        const QList<Word> proof = PdfWords(preview.dir.filePath("proof.pdf"));
        QCOMPARE(window.size(), proof.size());
        for (qsizetype i = 0; i < window.size(); ++i) {
            QCOMPARE(window[i].text, proof[i].text);
            QVERIFY(std::abs(window[i].mm.left() - proof[i].mm.left()) < 0.05);
            QVERIFY(std::abs(window[i].mm.top() - proof[i].mm.top()) < 0.05);
        }
        QCOMPARE(CorrectionNotice({3, -2}),
                 QStringLiteral("このプリンタの補正 +3.0 / \u22122.0 mm は印刷のときに加わります（プレビューは補正前の位置）"));
        QVERIFY(CorrectionNotice({}).isEmpty());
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
        PreviewDialog dialog({preview.record, preview.settings, {0, 1.5}, nullptr, {}},
                             preview.labelBuff, nullptr);
        dialog.show();
        QTRY_COMPARE(dialog.previewWidget()->pageCount(), 1);
        QCOMPARE(dialog.report().marked, 0);
        QVERIFY(dialog.correctionLabel()->text().contains("0.0 / +1.5 mm"));
        QVERIFY(dialog.saveProofTo(preview.dir.filePath("button.pdf")));
        QVERIFY(QFile(preview.dir.filePath("button.pdf")).size() > 1000);
        dialog.findChild<QPushButton*>(QStringLiteral("PreviewPrint"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "tst_print_preview.moc"
