/*
 * Builds a plain-text summary of a slip and writes it to the desktop. ExportSlipText checks the
 * folder, rewrites commas in field 4 of the record and asks for a tracking number. It then builds
 * the name with ExportFileName and asks the user to confirm. Last, it writes ExportLines through
 * WriteCp932Lines and opens the file. FileNameSafe and CleanRecipientName keep the name's parts
 * free of characters a file name refuses.
 */
#include "export/SlipTextExport.h"

#include "core/CharacterWidth.h"
#include "core/Cp932Text.h"
#include "core/Dialogs.h"
#include "core/Launcher.h"
#include "core/ProgramSettings.h"
#include "core/ProgramVersion.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <QDir>
#include <QFileInfo>

namespace sorano {

namespace {

// Used when no tracking number is typed; ExportLines leaves out the tracking lines for it, but the
// file name still carries it.
const QString NoTrackingNumber = QStringLiteral("---");
const QString Dashes(40, u'-');
const QString ExportTitle = QStringLiteral("テキスト出力");

const QString TimeSlotCaptions[] = {QStringLiteral("指定なし"), QStringLiteral("午前中"),
                                    QStringLiteral("14→16"),    QStringLiteral("16→18"),
                                    QStringLiteral("18→20"),    QStringLiteral("19→21")};

// Amount lines: the field and its label.
struct AmountLine {
    int field;
    const char16_t* label;
};

using namespace SlipField;

constexpr AmountLine StandardAmounts[] = {
    {Amount1, u"運賃："}, {Amount2, u"料金："}, {Amount3, u"　　　"}, {Amount4, u"合計："}};
constexpr AmountLine GiftAmounts[] = {{GiftSubtotal, u"小　計："},
                                      {GiftTax, u"消費税："},
                                      {GiftCarriage, u"送　料："},
                                      {GiftTotal, u"合　計："}};
constexpr AmountLine CollectAmounts[] = {{Amount1, u"料金　　　　　："},
                                         {Amount2, u"消費税額等　　："},
                                         {Amount3, u"コレクト手数料："},
                                         {Amount4, u"運賃　　　　　："}};

// Writes one line per amount, label then value, and skips empty fields, so an unused box leaves no
// bare label.
template <size_t N>
void AddAmounts(QStringList& lines, const SlipRecord& record, const AmountLine (&amounts)[N]) {
    for (const AmountLine& amount : amounts) {
        if (!record.field(amount.field).isEmpty())
            lines << QString::fromUtf16(amount.label) + record.field(amount.field);
    }
}

// Characters that a file name here cannot hold, and those the other platform refuses, each
// replaced by its full-width form; NUL dropped.
QString FileNameSafe(const QString& text) {
    QString safe;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            safe += u'￥';
            break;
        case u'/':
        case u':':
        case u'*':
        case u'?':
        case u'"':
        case u'<':
        case u'>':
        case u'|':
            // Maps an ASCII symbol to its full-width form by the fixed offset between the two
            // blocks: '/' (0x2F) becomes 0xFF0F, '／'.
            safe += QChar(c.unicode() - 0x21 + 0xFF01);
            break;
        case 0:
            break;
        default:
            safe += c;
        }
    }
    return safe;
}

} // namespace

QString CleanRecipientName(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("-");
    QString clean = name;
    static const QString Forbidden = QStringLiteral("\\/:,;*?<>|\"");
    bool needsWide = false;
    // The full-width conversion is all or nothing: one forbidden character anywhere converts the
    // whole name, not just that character.
    for (const QChar c : name)
        needsWide = needsWide || Forbidden.contains(c);
    if (needsWide)
        clean = ToFullWidth(clean);
    // Done after the conversion and whether or not it ran, so a backslash never reaches the name;
    // the full-width comma is then swapped for '、'.
    clean.replace(u'\\', u'￥');
    clean.replace(u'，', u'、');
    clean.remove(QChar(0));
    return clean;
}

QString ExportFileName(const SlipRecord& record, const QString& trackingNumber) {
    // Only the date and the tracking number go through FileNameSafe; the name has its own
    // cleaning. A tracking number typed as '12/34' gives '12／34' in the name.
    return FileNameSafe(record.field(ReceptionYear) + record.field(ReceptionMonth) +
                        record.field(ReceptionDay)) +
           u' ' + FileNameSafe(ToHalfWidth(trackingNumber)) + u' ' +
           CleanRecipientName(record.field(Name(Recipient))) + QStringLiteral(".txt");
}

QStringList ExportLines(const SlipRecord& record, const QString& trackingNumber) {
    const auto field = [&record](int n) { return record.field(n); };
    QStringList lines;
    lines << field(ReceptionYear) + "年 " + field(ReceptionMonth) + "月 " + field(ReceptionDay) +
                 "日";
    lines << QString();
    // A postal code already typed with '〒' would show the mark twice, so the doubled mark is
    // collapsed: '〒100' gives '〒〒100' and then '〒100'.
    lines << QString(u'〒' + field(PostalCode(Recipient)))
                 .replace(QStringLiteral("〒〒"), QStringLiteral("〒"));
    for (int line = 0; line < AddressLineCount; ++line)
        lines << field(AddressLine(Recipient, line));
    lines << field(Name(Recipient)) + " 様";
    lines << field(Telephone(Recipient));
    lines << QString() << Dashes;
    if (trackingNumber != NoTrackingNumber) {
        lines << "お問い合わせ小包番号：" + trackingNumber;
        lines << u' ' + TrackingPageAddress;
    }
    lines << QString();
    // The wished date is written only when both month and day are filled. Among the selected
    // members 0-5 of Option2 the last one wins, and none selected leaves the slot blank.
    if (!field(WishedMonth).isEmpty() && !field(WishedDay).isEmpty()) {
        QString slot;
        for (int m = 0; m < 6; ++m) {
            if (record.isSelected(OptionArray::Option2, m))
                slot = TimeSlotCaptions[m];
        }
        lines << "配達希望日：" + field(WishedMonth) + "月" + field(WishedDay) + "日 " + slot;
    }
    lines << Dashes << QString();

    const SlipKind kind = record.currentKind();
    if (kind == SlipKind::Gift) {
        lines << QStringLiteral("（品名）（数量）（単価）（金額）");
        for (int row = 0; row < GiftRowCount; ++row) {
            const QStringList cells = record.giftRow(row);
            // Gift rows with all cells empty are skipped; the others are written with their cells
            // joined by commas.
            if (!cells.join(QString()).isEmpty())
                lines << cells.join(u',');
        }
    } else if (!field(ItemLine(0)).isEmpty() || !field(ItemLine(1)).isEmpty()) {
        lines << QStringLiteral("品名：");
        for (int line = 0; line < 2; ++line) {
            if (!field(ItemLine(line)).isEmpty())
                lines << field(ItemLine(line));
        }
    }
    lines << QString();

    switch (kind) {
    case SlipKind::Standard:
    case SlipKind::Cool: // the Cool slip shows the same amount boxes and captions
        AddAmounts(lines, record, StandardAmounts);
        break;
    case SlipKind::Gift:
        AddAmounts(lines, record, GiftAmounts);
        break;
    case SlipKind::Collect:
        AddAmounts(lines, record, CollectAmounts);
        if (!field(CollectAmount).isEmpty())
            lines << Dashes << "代金引換額　　：" + field(CollectAmount);
        break;
    }
    return lines;
}

ExportOutcome ExportSlipText(SlipRecord& record, Dialogs& dialogs, Launcher& launcher,
                             const QString& desktopFolder) {
    // Checked before anything else, so a missing folder leaves the record untouched.
    if (desktopFolder.isEmpty() || !QFileInfo(desktopFolder).isDir()) {
        dialogs.ask(Warning(
            WindowCaption,
            QStringLiteral("デスクトップのフォルダが見つかりません。\n%1").arg(desktopFolder)));
        return ExportOutcome::Failed;
    }
    QString address3 = record.field(4);
    // The rewrite is stored in the record before any question, so it stays even when the user
    // cancels later.
    record.setField(4, address3.replace(u'，', u','));

    const std::optional<QString> typed = dialogs.input(
        QStringLiteral("お問い合わせ小包番号を入力して下さい"), WindowCaption, QString());
    // A cancelled answer and an empty answer both become NoTrackingNumber.
    const QString trackingNumber = typed && !typed->isEmpty() ? *typed : NoTrackingNumber;

    const QString fileName = ExportFileName(record, trackingNumber);
    const QString path = QDir(desktopFolder).filePath(fileName);
    QString question = "デスクトップにファイル名を " + fileName + " として出力します";
    if (QFileInfo::exists(path))
        question += "\r\nすでに " + fileName + " は出力されています。上書きしますか？";
    const Message confirm{MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, ExportTitle,
                          question};
    // Any answer other than Yes ends here without writing.
    if (dialogs.ask(confirm) != MessageAnswer::Yes)
        return ExportOutcome::Declined;

    const WriteResult written = WriteCp932Lines(path, ExportLines(record, trackingNumber));
    if (!written) {
        dialogs.ask(Warning(
            WindowCaption,
            QStringLiteral("ファイルを書き出せませんでした。\n%1\n%2").arg(path, written.error)));
        return ExportOutcome::Failed;
    }
    // The file is opened only after a successful write.
    launcher.openFile(path);
    return ExportOutcome::Written;
}

} // namespace sorano
