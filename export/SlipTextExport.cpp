#include "export/SlipTextExport.h"

#include "core/CharacterWidth.h"
#include "core/Cp932Text.h"
#include "core/Dialogs.h"
#include "core/Launcher.h"
#include "core/ProgramSettings.h"
#include "core/ProgramVersion.h"
#include "core/SlipRecord.h"

#include <QDir>
#include <QFileInfo>

namespace sorano {

namespace {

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

constexpr AmountLine StandardAmounts[] = {
    {25, u"運賃："}, {26, u"料金："}, {27, u"　　　"}, {28, u"合計："}};
constexpr AmountLine GiftAmounts[] = {
    {62, u"小　計："}, {63, u"消費税："}, {64, u"送　料："}, {65, u"合　計："}};
constexpr AmountLine CollectAmounts[] = {{25, u"料金　　　　　："},
                                         {26, u"消費税額等　　："},
                                         {27, u"コレクト手数料："},
                                         {28, u"運賃　　　　　："}};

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
    for (const QChar c : name)
        needsWide = needsWide || Forbidden.contains(c);
    if (needsWide)
        clean = ToFullWidth(clean);
    clean.replace(u'\\', u'￥');
    clean.replace(u'，', u'、');
    clean.remove(QChar(0));
    return clean;
}

QString ExportFileName(const SlipRecord& record, const QString& trackingNumber) {
    return FileNameSafe(record.field(12) + record.field(13) + record.field(14)) + u' ' +
           FileNameSafe(ToHalfWidth(trackingNumber)) + u' ' + CleanRecipientName(record.field(5)) +
           QStringLiteral(".txt");
}

QStringList ExportLines(const SlipRecord& record, const QString& trackingNumber) {
    const auto field = [&record](int n) { return record.field(n); };
    QStringList lines;
    lines << field(12) + "年 " + field(13) + "月 " + field(14) + "日";
    lines << QString();
    lines << QString(u'〒' + field(0)).replace(QStringLiteral("〒〒"), QStringLiteral("〒"));
    lines << field(2) << field(3) << field(4);
    lines << field(5) + " 様";
    lines << field(1);
    lines << QString() << Dashes;
    if (trackingNumber != NoTrackingNumber) {
        lines << "お問い合わせ小包番号：" + trackingNumber;
        lines << u' ' + TrackingPageAddress;
    }
    lines << QString();
    if (!field(17).isEmpty() && !field(18).isEmpty()) {
        QString slot;
        for (int m = 0; m < 6; ++m) {
            if (record.isSelected(OptionArray::Option2, m))
                slot = TimeSlotCaptions[m];
        }
        lines << "配達希望日：" + field(17) + "月" + field(18) + "日 " + slot;
    }
    lines << Dashes << QString();

    const SlipKind kind = record.currentKind();
    if (kind == SlipKind::Gift) {
        lines << QStringLiteral("（品名）（数量）（単価）（金額）");
        for (int row = 0; row < 6; ++row) {
            const QStringList cells{field(38 + 4 * row), field(39 + 4 * row), field(40 + 4 * row),
                                    field(41 + 4 * row)};
            if (!cells.join(QString()).isEmpty())
                lines << cells.join(u',');
        }
    } else if (!field(19).isEmpty() || !field(20).isEmpty()) {
        lines << QStringLiteral("品名：");
        if (!field(19).isEmpty())
            lines << field(19);
        if (!field(20).isEmpty())
            lines << field(20);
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
        if (!field(35).isEmpty())
            lines << Dashes << "代金引換額　　：" + field(35);
        break;
    }
    return lines;
}

ExportOutcome ExportSlipText(SlipRecord& record, Dialogs& dialogs, Launcher& launcher,
                             const QString& desktopFolder) {
    if (desktopFolder.isEmpty() || !QFileInfo(desktopFolder).isDir()) {
        dialogs.ask(Warning(
            WindowCaption,
            QStringLiteral("デスクトップのフォルダが見つかりません。\n%1").arg(desktopFolder)));
        return ExportOutcome::Failed;
    }
    QString address3 = record.field(4);
    record.setField(4, address3.replace(u'，', u','));

    const std::optional<QString> typed = dialogs.input(
        QStringLiteral("お問い合わせ小包番号を入力して下さい"), WindowCaption, QString());
    const QString trackingNumber = typed && !typed->isEmpty() ? *typed : NoTrackingNumber;

    const QString fileName = ExportFileName(record, trackingNumber);
    const QString path = QDir(desktopFolder).filePath(fileName);
    QString question = "デスクトップにファイル名を " + fileName + " として出力します";
    if (QFileInfo::exists(path))
        question += "\r\nすでに " + fileName + " は出力されています。上書きしますか？";
    const Message confirm{MessageIcon::None, MessageButtons::YesNo, MessageAnswer::Yes, ExportTitle,
                          question};
    if (dialogs.ask(confirm) != MessageAnswer::Yes)
        return ExportOutcome::Declined;

    const WriteResult written = WriteCp932Lines(path, ExportLines(record, trackingNumber));
    if (!written) {
        dialogs.ask(Warning(
            WindowCaption,
            QStringLiteral("ファイルを書き出せませんでした。\n%1\n%2").arg(path, written.error)));
        return ExportOutcome::Failed;
    }
    launcher.openFile(path);
    return ExportOutcome::Written;
}

} // namespace sorano
