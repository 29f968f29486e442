/*
 * Reads and writes slip files: CP932 text files of 111 lines in which each line number holds one
 * fixed item, such as a field, an option, a print setting, a gift row or the slip kind.
 * SlipFileLines lays out every line from a SlipRecord and PrintSettings, and SaveSlipFile writes
 * them. LoadSlipFile reads back the first 99 lines into the workspace. Text lines start with a
 * three-character mark that reading skips without checking. The mode decides what a load restores:
 * a state file restores only the sender and lasting fields among fields 0-37, and a library file
 * does not restore the slip kind.
 */
#include "documents/SlipFile.h"

#include "core/FolderFiles.h"
#include "core/NumberText.h"
#include "core/NumericValue.h"
#include "core/ProgramVersion.h"
#include "core/Rounding.h"
#include "core/SlipFields.h"
#include "core/SmallTextFile.h"
#include "core/SlipWorkspace.h"

#include <QFileInfo>

#include <array>
#include <cmath>
#include <optional>

namespace sorano {

namespace {

// Line numbers count from 1, as the format is described.
constexpr int FieldLinesEnd = SlipField::GiftFirst; // lines 1-38: fields 0-37
constexpr int VerticalOffsetLine = 69;
constexpr int HorizontalOffsetLine = 70;
constexpr int PaperLine = 73; // lines 73-75: paper number, width, height
constexpr int FontLine = 79;  // lines 79-80: the two font buttons
constexpr int PrinterLine = 85;
constexpr int AutoDayLine = 86;
constexpr int RowLine = 87; // lines 87-93: the six gift rows, then the gift totals
// This counts one line per gift row plus one for the gift totals.
constexpr int RowLineCount = SlipField::GiftRowCount + 1;
constexpr int LateFieldLine = 94; // lines 94-98: fields 66-70
constexpr int FirstLateField = SlipField::GiftShop;
constexpr int LateFieldCount = 5;
constexpr int KindLine = 99;
constexpr int LineCount = 111;
// The lines after this one are written only as blank padding, and loading stops here.
constexpr int LinesRead = 99; // lines 100 and later are never read

const QString TextMark = QStringLiteral("###");
const QString PrinterMark = QStringLiteral("***");
// A row line holds four cells joined by this separator.
const QString RowSeparator = QStringLiteral("\\%&");

struct OptionLine {
    int line;
    OptionArray array;
    int member;
};

constexpr OptionLine OptionLines[] = {
    {39, OptionArray::Option1, 0}, {40, OptionArray::Option1, 1}, {41, OptionArray::Option1, 2},
    {42, OptionArray::Option1, 3}, {43, OptionArray::Option1, 4}, {44, OptionArray::Option1, 5},
    {45, OptionArray::Option2, 0}, {46, OptionArray::Option2, 1}, {47, OptionArray::Option2, 2},
    {48, OptionArray::Option2, 3}, {49, OptionArray::Option2, 4}, {50, OptionArray::Option2, 5},
    {51, OptionArray::Option3, 0}, {52, OptionArray::Option3, 1}, {53, OptionArray::Option4, 0},
    {54, OptionArray::Option4, 1}, {55, OptionArray::Option4, 2}, {56, OptionArray::Option5, 0},
    {57, OptionArray::Option5, 1}, {58, OptionArray::Option5, 2}, {59, OptionArray::Option5, 3},
    {60, OptionArray::Option6, 0}, {61, OptionArray::Option6, 1}, {62, OptionArray::Option6, 2},
    {63, OptionArray::Option7, 0}, {64, OptionArray::Option7, 1}, {65, OptionArray::Option8, 0},
    {66, OptionArray::Option8, 1}, {67, OptionArray::Option8, 2}, {68, OptionArray::Option5, 4},
    {71, OptionArray::Option5, 5},
};

// The first of the four fields that a row line holds: a gift row, or the gift totals.
int RowLineField(int row) {
    // For row GiftRowCount, the totals line, the four fields start at GiftSubtotal instead of at a
    // row's item name.
    return row < SlipField::GiftRowCount ? SlipField::GiftCell(row, SlipField::ItemName)
                                         : SlipField::GiftSubtotal;
}

// Fields 0-37 that the state file restores: the sender block and the lasting codes and names.
bool RestoredFromStateFile(int field) {
    using namespace SlipField;
    // In state-file mode, every other field among 0-37 keeps its current value.
    return (field >= PartyFirst(Sender) && field <= PartyLast(Sender)) ||
           (field >= OfficeCode1 && field <= PersonInCharge) || field == Reserved1 ||
           field == Reserved2;
}

QString ChoiceLine(bool selected) {
    return selected ? QStringLiteral("True") : QStringLiteral("False");
}

// "True" in any case, or any number other than 0 such as "-1", reads as true. "0", an empty line
// and other text read as false.
bool ReadsAsTrue(const QString& line) {
    const QString text = line.trimmed();
    if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber && value != 0;
}

int WholeNumber(const QString& line) {
    return RoundHalfEvenTo<int>(NumericValue(line));
}

// The lines of a file being read; a line the file lacks is nothing.
class FileLines {
public:
    explicit FileLines(QStringList lines) : lines_(std::move(lines)) {}

    // Numbers start at 1, and a number past the end of the file gives nothing rather than an empty
    // string.
    std::optional<QString> line(int number) const {
        if (number < 1 || number > lines_.size())
            return std::nullopt;
        return lines_.at(number - 1);
    }
    // The line from its fourth character: the text of a text, row or printer line.
    std::optional<QString> text(int number) const {
        const auto whole = line(number);
        if (!whole)
            return std::nullopt;
        // The first three characters are dropped whatever they are, so a line shorter than that
        // gives an empty text.
        return whole->mid(3);
    }

private:
    QStringList lines_;
};

void ReadOptions(const FileLines& file, SlipRecord& record) {
    for (const OptionLine& option : OptionLines) {
        const auto line = file.line(option.line);
        // Options are only selected, never cleared, so an option written as False keeps whatever
        // state it already had.
        if (line && ReadsAsTrue(*line))
            record.select(option.array, option.member);
    }
}

void ReadRows(const FileLines& file, SlipRecord& record) {
    for (int row = 0; row < RowLineCount; ++row) {
        const auto text = file.text(RowLine + row);
        if (!text)
            continue;
        // A row whose line does not split into exactly four parts clears all four of its fields.
        // For example, "a\%&b" splits into two parts and leaves four empty fields.
        const QStringList parts = text->split(RowSeparator);
        const int first = RowLineField(row);
        for (int column = 0; column < SlipField::GiftColumnCount; ++column)
            record.setField(first + column, parts.size() == SlipField::GiftColumnCount
                                                ? parts.at(column)
                                                : QString());
    }
}

void ReadSettings(const FileLines& file, PrintSettings& settings) {
    const auto numberText = [&](int number) -> std::optional<QString> {
        const auto line = file.line(number);
        if (!line)
            return std::nullopt;
        // The number is re-rendered through NumericValue and NumberText, so the setting receives
        // normalised digits. A missing line leaves that setting unchanged.
        return NumberText(NumericValue(*line));
    };
    if (const auto text = numberText(VerticalOffsetLine))
        settings.setOffset(PrintSettings::Vertical, *text);
    if (const auto text = numberText(HorizontalOffsetLine))
        settings.setOffset(PrintSettings::Horizontal, *text);
    for (int i = 0; i < 3; ++i) {
        // The casts map i = 0, 1, 2 to the paper number, width and height, in line order from 73.
        if (const auto text = numberText(PaperLine + i))
            settings.setPaper(static_cast<PrintSettings::Paper>(i), *text);
    }
    for (int i = 0; i < 2; ++i) {
        const auto line = file.line(FontLine + i);
        if (line && ReadsAsTrue(*line))
            settings.chooseFont(i);
    }
    // An empty or missing printer line leaves the current printer choice as it is.
    if (const auto name = file.text(PrinterLine); name && !name->isEmpty()) {
        // Every equal entry is chosen in turn, so of equal entries the last one stays.
        const QStringList printers = settings.printers();
        for (int i = 0; i < printers.size(); ++i) {
            if (printers.at(i) == *name)
                settings.choosePrinterEntry(i);
        }
    }
    if (const auto line = file.line(AutoDayLine))
        settings.setCheckAutoDay(WholeNumber(*line));
}

} // namespace

QString SlipFileNumberLine(const QString& boxText) {
    // The sign goes first as "-" or a space, then the digits, then a trailing space. Digits "0.5"
    // lose their leading zero, so -0.5 becomes "-.5 " and 12 becomes " 12 ".
    const double value = NumericValue(boxText);
    QString digits = NumberText(std::fabs(value));
    if (digits.startsWith(QStringLiteral("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits + u' ';
}

WriteResult SaveSlipFile(const QString& path, const SlipRecord& record,
                         const PrintSettings& settings) {
    return WriteCp932Lines(path, SlipFileLines(record, settings));
}

QStringList SlipFileLines(const SlipRecord& record, const PrintSettings& settings) {
    QStringList lines;
    lines.reserve(LineCount);
    for (int n = 0; n < FieldLinesEnd; ++n)
        lines << TextMark + record.field(n);
    while (lines.size() < LinesRead)
        lines << QString();
    // Lines not set below, such as 72, 76-78 and 81-84, stay empty.
    const auto setLine = [&](int number, const QString& text) { lines[number - 1] = text; };

    for (const OptionLine& option : OptionLines)
        setLine(option.line, ChoiceLine(record.isSelected(option.array, option.member)));
    setLine(VerticalOffsetLine, SlipFileNumberLine(settings.offset(PrintSettings::Vertical)));
    setLine(HorizontalOffsetLine, SlipFileNumberLine(settings.offset(PrintSettings::Horizontal)));
    for (int i = 0; i < 3; ++i)
        setLine(PaperLine + i,
                SlipFileNumberLine(settings.paper(static_cast<PrintSettings::Paper>(i))));
    for (int i = 0; i < 2; ++i)
        setLine(FontLine + i, ChoiceLine(settings.fontIndex() == i));
    setLine(PrinterLine, PrinterMark + settings.currentPrinter());
    // The auto-day value is written as a plain integer without a mark, matching how WholeNumber
    // reads it.
    setLine(AutoDayLine, QString::number(settings.checkAutoDay()));
    for (int row = 0; row < RowLineCount; ++row) {
        const int first = RowLineField(row);
        setLine(RowLine + row,
                TextMark + QStringList{record.field(first), record.field(first + 1),
                                       record.field(first + 2), record.field(first + 3)}
                               .join(RowSeparator));
    }
    for (int i = 0; i < LateFieldCount; ++i)
        setLine(LateFieldLine + i, TextMark + record.field(FirstLateField + i));
    setLine(KindLine, QString::number(SlipKindCode(record.currentKind())));
    while (lines.size() < LineCount)
        lines << QString();
    return lines;
}

QString PrinterNamedInSlipFile(const QString& path) {
    // Only lines up to the printer line are requested. A file that cannot be read, or that is
    // shorter, gives an empty name.
    const std::optional<QStringList> read = ReadCp932Lines(path, PrinterLine);
    return read ? FileLines(*read).text(PrinterLine).value_or(QString()) : QString();
}

SlipFileLoad LoadSlipFile(const QString& path, SlipWorkspace& workspace) {
    // Only a path exactly equal to the workspace's state file loads in StateFile mode. Every other
    // path loads as a library file.
    return LoadSlipFile(path, workspace,
                        path == workspace.folders.stateFile ? SlipFileMode::StateFile
                                                            : SlipFileMode::Library);
}

SlipFileLoad LoadSlipFile(const QString& path, SlipWorkspace& workspace, SlipFileMode mode) {
    const QFileInfo info(path);
    if (!info.isFile()) { // a folder, like a name that is not there, holds no slip
        workspace.dialogs.ask(Warning(WindowCaption, QStringLiteral("ファイルがありません")));
        return SlipFileLoad::Missing;
    }
    // The dialogs above and below report the failure, and the workspace is left untouched.
    const std::optional<QStringList> read = ReadCp932Lines(path, LinesRead);
    if (!read) {
        workspace.dialogs.ask(
            Warning(WindowCaption, QStringLiteral("ファイルを読み込めません\n%1").arg(path)));
        return SlipFileLoad::Unreadable;
    }
    const FileLines file(*read);
    SlipRecord& record = workspace.record;
    const bool stateFileMode = mode == SlipFileMode::StateFile;
    // The slip kind is restored in every mode except Library.
    const bool restoresKind = mode != SlipFileMode::Library;

    for (int n = 0; n < FieldLinesEnd; ++n) {
        const auto text = file.text(n + 1);
        // In state-file mode, fields outside RestoredFromStateFile keep their values. A line the
        // file lacks also leaves its field unchanged.
        if (text && (!stateFileMode || RestoredFromStateFile(n)))
            record.setField(n, *text);
    }
    // When optionoff.txt is present in the program folder, no option lines are read and the
    // current selections stay.
    if (!FileExistsIgnoringCase(workspace.folders.programFolder, QStringLiteral("optionoff.txt")))
        ReadOptions(file, record);
    // Settings, gift rows and late fields are read in every mode.
    ReadSettings(file, workspace.settings);
    ReadRows(file, record);
    for (int i = 0; i < LateFieldCount; ++i) {
        if (const auto text = file.text(LateFieldLine + i))
            record.setField(FirstLateField + i, *text);
    }
    if (const auto line = file.line(KindLine); line && restoresKind) {
        // A code that SlipKindFromCode does not recognise leaves the current kind selected.
        if (const auto kind = SlipKindFromCode(WholeNumber(*line)))
            record.selectKind(*kind);
    }
    return SlipFileLoad::Loaded;
}

} // namespace sorano
