/*
 * Brings the address-book program's hand-off into the slip workspace. ImportFromAddressBook first
 * checks for the version file, then reads mem5.sys, whose first line chooses the mode. Mode 0
 * fills the recipient and sender blocks from that same file. The other modes return the group
 * folder and its listed entries, plus an order from pwMemNList.sys in mode 2, for LoadGroupEntry
 * to read one entry at a time.
 */
#include "companions/AddressBookImport.h"

#include "companions/AddressBookFiles.h"
#include "core/InputItems.h"
#include "core/Launcher.h"
#include "core/NumberText.h"
#include "core/NumericValue.h"
#include "core/ProgramSettings.h"
#include "core/ProgramVersion.h"
#include "core/SharedFolder.h"
#include "core/Rounding.h"
#include "core/SlipWorkspace.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace sorano {

namespace {

const QString SectionMarkers[] = {QStringLiteral("-----相手情報-----"),
                                  QStringLiteral("-----送状情報-----")};

struct SenderLabel {
    const char16_t* plain;
    const char16_t* sender;
    int field;
};

// Each label, plain or with the (送元) prefix, maps to one sender field number; a line matching
// either form sets that field.
constexpr std::array<SenderLabel, 6> SenderLabels{{
    {u"郵便番号:", u"(送元)郵便番号:", 6},
    {u"住所１　:", u"(送元)住所１　:", 8},
    {u"住所２　:", u"(送元)住所２　:", 9},
    {u"住所３　:", u"(送元)住所３　:", 10},
    {u"お名前　:", u"(送元)お名前　:", 11},
    {u"電話番号:", u"(送元)電話番号:", 7},
}};

// Scanning starts here, so a marker or label on an earlier line is never seen.
constexpr qsizetype SenderSectionLine = 23; // line 24, counted from 0
constexpr qsizetype RecipientLine = 2;      // line 3

bool IsSectionMarker(const QString& line) {
    return line == SectionMarkers[0] || line == SectionMarkers[1];
}

// The sender section: from its opening marker to the next marker, label lines set the sender
// block. Every line is examined, the file's last one too.
void ReadSenderSection(const QStringList& lines, SlipRecord& record) {
    // The first marker opens the section and the next one ends it; a labelled line before the
    // opening marker is skipped.
    bool open = false;
    for (qsizetype i = SenderSectionLine; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (IsSectionMarker(line)) {
            if (open)
                return;
            open = true;
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (!open || colon < 0)
            continue;
        // The label keeps its colon for an exact match, and the value is everything after the
        // first colon, so a colon inside the value stays in it.
        const QString label = line.left(colon + 1);
        for (const SenderLabel& known : SenderLabels) {
            if (label == QString::fromUtf16(known.plain) ||
                label == QString::fromUtf16(known.sender))
                record.setField(known.field, UnescapeCommas(line.mid(colon + 1)));
        }
    }
}

} // namespace

QStringList GroupEntries(const QString& groupFolder) {
    // A link among the entries is not an entry: it may point at any file of the user's.
    return QDir(groupFolder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
}

bool LoadGroupEntry(SlipRecord& record, const AddressBookGroup& group, const QString& name) {
    // Names with separators, dot names and names not in the listing are rejected, so only files
    // listed in the group folder are read; IsRealFile is checked again because the folder may
    // change after the listing.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == "." ||
        name == ".." || !group.entries.contains(name))
        return false;
    const QString path = group.folder + u'/' + name;
    if (!IsRealFile(path))
        return false;
    // Only the first seven lines are read, because an entry holds a single address record.
    ReadRecipientAddress(ReadExchangeLines(path, AddressLineCount), 0, record);
    return true;
}

ImportOutcome ImportFromAddressBook(SlipWorkspace& workspace, Launcher& launcher) {
    const SlipFolders& folders = workspace.folders;
    const QString versionFile =
        folders.dataFolder + QStringLiteral("/mem%1L.ini").arg(VersionMajor);
    // Without the version file the user is offered the maker's page, and the workspace is left
    // unchanged.
    if (!QFileInfo(versionFile).isFile()) {
        const Message message{
            MessageIcon::Information, MessageButtons::YesNo, MessageAnswer::Yes,
            QStringLiteral("Pipitworks"),
            QStringLiteral("Memoraのバージョンが違います\r\nMemora Ver%1 をインストール"
                           "する必要があります\r\nPipitworksホームページへアクセスしますか？")
                .arg(VersionMajor)};
        if (workspace.dialogs.ask(message) == MessageAnswer::Yes)
            launcher.openUrl(MakerPageAddress);
        return {ImportOutcome::WrongVersion, {}};
    }

    const QStringList lines = ReadExchangeLines(folders.dataFolder + QStringLiteral("/mem5.sys"));
    // The first line is rounded half to even, so "2.5" gives mode 2; a value outside 0 to 255
    // falls back to mode 0, the single-entry path.
    int mode = RoundHalfEvenTo<int>(NumericValue(lines.value(0)));
    if (mode < 0 || mode > 255)
        mode = 0;
    AddressBookGroup group;
    group.importMode = mode;
    group.folder = folders.baseFolder + QStringLiteral("Mem_Data/Gro") +
                   NumberText(NumericValue(lines.value(1)));
    group.entries = GroupEntries(group.folder);

    if (mode == 0) {
        ReadRecipientAddress(lines, RecipientLine, workspace.record);
        ReadSenderSection(lines, workspace.record);
        return {ImportOutcome::Entry, group};
    }
    // The order file is read only in mode 2 and only when the folder lists entries, and the entry
    // count is passed as the number of items expected.
    if (mode == 2 && !group.entries.isEmpty()) {
        group.bookOrder =
            ReadInputItems(ReadExchangeText(folders.dataFolder + QStringLiteral("/pwMemNList.sys")),
                           int(group.entries.size()));
    }
    return {ImportOutcome::Group, group};
}

} // namespace sorano
