/*
 * Writes the files that the slip-printing program reads at start: a single contact as recipient
 * with the own address as sender, or a whole group for continuous printing. Every text goes
 * through Cp932Substituted, so characters that code page 932 cannot hold become 〓 rather than
 * failing the write. Each write first runs PrepareForSlips, which checks the shared folder tree,
 * creates Mem_Data and leaves the version file. A group is written as a replacement folder with
 * one entry file per member and swapped in whole; only after that swap does the code write the
 * name list and mem5.sys.
 */
#include "addressbook/AddressBookHandoff.h"

#include "companions/AddressBookFiles.h"
#include "core/ProgramVersion.h"
#include "core/SlipFolders.h"

#include "core/PrivateFiles.h"
#include "core/SharedFolder.h"
#include "core/FolderReplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace sorano {

namespace {

// The longest entry name kept, in characters.
constexpr qsizetype MaxEntryName = 80;

// The recipient's lines of an exchange file. The company (with its department) goes on the
// first address line left free after the address, or, when the address takes all three,
// before the name: an office's parcel never goes to a bare person's name.
QStringList AddressLinesOf(const Contact& c) {
    // Counting back from the third line finds the first blank line after the last filled one. For
    // example, address1 "東京都港区", address2 "1-2-3" and address3 "" give free = 2, so the company
    // goes on the third line. If address2 is blank but address3 is filled, free stays 3 and the
    // company goes before the name instead.
    QStringList address{c.address1, c.address2, c.address3};
    QString name = c.name;
    if (const QString company = c.company.trimmed(); !company.isEmpty()) {
        qsizetype free = address.size();
        while (free > 0 && address[free - 1].trimmed().isEmpty())
            --free;
        if (free < address.size())
            address[free] = company;
        else
            name = company + QStringLiteral("　") + name;
    }
    QStringList lines;
    // Seven lines in a fixed order. Each value is first made one line, then adjusted by
    // WithCp932Twins, substituted for code page 932, and finally has its commas escaped.
    for (const QString& value : {c.postalCode, address[0], address[1], address[2], name, c.furigana, c.phone})
        lines << EscapeCommas(Cp932Substituted(WithCp932Twins(OneLine(value))));
    return lines;
}

// Control characters and line breaks are dropped, and each plain character is mapped by its index
// to the wide one at the same place: "a/b" becomes "a／b". A name that ends up empty gets a fixed
// fallback name.
QString SafeEntryName(const QString& name) {
    QString safe;
    for (const QChar c : name.trimmed()) {
        if (c.category() == QChar::Other_Control || c == u'\r' || c == u'\n')
            continue;
        // Separators of paths and of the name list, and quotes, become their full-width forms.
        static const QString Plain = QStringLiteral("/\\:*?\"<>|,");
        static const QString Wide = QStringLiteral("／＼：＊？＂＜＞｜，");
        const qsizetype at = Plain.indexOf(c);
        safe += at >= 0 ? Wide[at] : c;
    }
    // Every leading ■ is removed, since GroupEntryNames adds that mark itself for marked members
    // and a name must not carry one of its own.
    while (safe.startsWith(u'■'))
        safe.remove(0, 1);
    // The name is trimmed again after the cut to 80 characters, since the cut can leave a trailing
    // blank.
    safe = Cp932Substituted(safe.trimmed()).left(MaxEntryName).trimmed();
    // Never "." or "..", nor a hidden file.
    if (safe.startsWith(u'.'))
        safe[0] = u'．';
    return safe.isEmpty() ? QStringLiteral("名前なし") : safe;
}

QString MajorVersionFileName() {
    return QStringLiteral("mem%1L.ini").arg(SORANO_VERSION_MAJOR);
}

} // namespace

// When the whole text can be stored it is returned as it is. Otherwise it is checked one character
// at a time, with a surrogate pair taken as one character, so a character outside the basic plane
// becomes a single 〓.
QString Cp932Substituted(const QString& text) {
    if (IsCp932Storable(text))
        return text;
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        result += IsCp932Storable(character) ? character : QStringLiteral("〓");
        i += length - 1;
    }
    return result;
}

// baseFolder is joined without a separator, so it must end with one; dataFolder takes an added
// '/'. The shared tree is checked before anything is created, and an existing version file is left
// as it is.
WriteResult PrepareForSlips(const SlipFolders& folders) {
    const QString memData = folders.baseFolder + QStringLiteral("Mem_Data");
    if (const QString problem = SharedTreeProblem(folders.baseFolder); !problem.isEmpty())
        return {false, problem};
    if (!MakePrivateFolder(memData))
        return {false, QStringLiteral("%1 を作れませんでした").arg(memData)};
    const QString versionFile = folders.dataFolder + u'/' + MajorVersionFileName();
    if (QFileInfo(versionFile).isFile())
        return {true, {}};
    return WriteCp932Lines(versionFile, {QStringLiteral("[Memora]"),
                                         QStringLiteral("Version=%1").arg(VersionNumber())});
}

// Two "0" lines, the seven recipient lines and 14 blank lines make 23. Then comes either [TextEnd]
// alone or the sender block (marker, six labelled lines, marker, [TextEnd]), 32 lines in all. The
// company and furigana do not count toward an own address.
QStringList SingleContactLines(const Contact& recipient, const std::optional<Contact>& own) {
    QStringList lines{QStringLiteral("0"), QStringLiteral("0")};
    lines += AddressLinesOf(recipient);
    for (int i = 0; i < 14; ++i)
        lines << QString();
    const Contact sender = own.value_or(Contact{});
    // Without an own address of the shop, the sender that Sorano remembers stays as it is.
    if (sender.name.trimmed().isEmpty() && sender.postalCode.trimmed().isEmpty() &&
        sender.address1.trimmed().isEmpty() && sender.address2.trimmed().isEmpty() &&
        sender.address3.trimmed().isEmpty() && sender.phone.trimmed().isEmpty()) {
        lines << QStringLiteral("[TextEnd]");
        return lines;
    }
    const QString marker = QStringLiteral("-----送状情報-----");
    lines << marker;
    const QList<QPair<QString, QString>> labelled = {
        {QStringLiteral("(送元)郵便番号:"), sender.postalCode},
        {QStringLiteral("(送元)住所１　:"), sender.address1},
        {QStringLiteral("(送元)住所２　:"), sender.address2},
        {QStringLiteral("(送元)住所３　:"), sender.address3},
        {QStringLiteral("(送元)お名前　:"), sender.name},
        {QStringLiteral("(送元)電話番号:"), sender.phone}};
    for (const auto& [label, value] : labelled)
        lines << label + EscapeCommas(Cp932Substituted(OneLine(value)));
    lines << marker << QStringLiteral("[TextEnd]");
    return lines;
}

WriteResult WriteSingleContactHandoff(const SlipFolders& folders, const Contact& recipient,
                                      const std::optional<Contact>& own) {
    if (WriteResult prepared = PrepareForSlips(folders); !prepared)
        return prepared;
    return WriteCp932Lines(folders.dataFolder + QStringLiteral("/mem5.sys"),
                           SingleContactLines(recipient, own));
}

// Uniqueness is checked before the ■ is added, so a marked and an unmarked member with the same
// name still get different names. Three members all named "山田" become "山田", "山田（2）" and "山田（3）".
QStringList GroupEntryNames(const QList<GroupMember>& members) {
    QStringList names;
    QSet<QString> taken;
    for (const GroupMember& member : members) {
        const QString base = SafeEntryName(member.contact.name);
        QString name = base;
        for (int n = 2; taken.contains(name); ++n)
            name = base + QStringLiteral("（%1）").arg(n);
        taken.insert(name);
        names << (member.marked ? QStringLiteral("■") : QString()) + name;
    }
    return names;
}

// Uses the group's number, not its id.
QString GroupFolderOf(const SlipFolders& folders, const ContactGroup& group) {
    return folders.baseFolder + QStringLiteral("Mem_Data/Gro%1").arg(group.number);
}

// A link is refused, and an existing folder must be one of this program's own real folders.
// names[i] belongs to members[i]. A member whose lines cannot be encoded stops the write and
// reports the text it could not store. ok and entries are set only after all three files have been
// written.
GroupHandoff WriteGroupHandoff(const SlipFolders& folders, const ContactGroup& group,
                               const QList<GroupMember>& members) {
    GroupHandoff result;
    if (WriteResult prepared = PrepareForSlips(folders); !prepared) {
        result.error = prepared.error;
        return result;
    }
    result.folder = QDir(GroupFolderOf(folders, group)).absolutePath();
    if (IsLink(result.folder)) {
        result.error = LinkRefusal(result.folder);
        return result;
    }
    if (QFileInfo::exists(result.folder) && !IsOwnRealFolder(result.folder)) {
        result.error = QStringLiteral("%1 は自分のフォルダではありません").arg(result.folder);
        return result;
    }
    // The folder is written whole and swapped in: Sorano reads the old group or the new one,
    // never a mix, and members who left are gone with the old folder.
    const QStringList names = GroupEntryNames(members);
    FolderReplacement replacement(result.folder);
    for (qsizetype i = 0; i < members.size(); ++i) {
        QString unstorable;
        const std::optional<QByteArray> bytes = Cp932LinesBytes(AddressLinesOf(members[i].contact), unstorable);
        const WriteResult written =
            bytes ? replacement.write(names[i], *bytes) : WriteResult{false, unstorable};
        if (!written) {
            result.error = QStringLiteral("%1: %2").arg(names[i], written.error);
            return result;
        }
    }
    if (WriteResult swapped = replacement.commit(); !swapped) {
        result.error = swapped.error;
        return result;
    }
    // Written only after the swap, in group order, with the ■ marks.
    if (WriteResult written = WriteCp932Lines(folders.dataFolder + QStringLiteral("/pwMemNList.sys"), names);
        !written) {
        result.error = written.error;
        return result;
    }
    // Mode 2 followed by the group's number, which matches the folder name above.
    if (WriteResult written = WriteCp932Lines(folders.dataFolder + QStringLiteral("/mem5.sys"),
                                              {QStringLiteral("2"), QString::number(group.number)});
        !written) {
        result.error = written.error;
        return result;
    }
    result.ok = true;
    result.entries = int(names.size());
    return result;
}

} // namespace sorano
