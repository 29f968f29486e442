/*
 * Turns the rows of an imported CSV file into address-book contacts, and writes contacts out as
 * CSV. ImportContactsCsv decodes and maps the file, then in one book transaction unmarks the group
 * and takes the rows in order. ContactFromCsv builds each contact, and bad rows are rejected or
 * warned about. A row that only adds to a stored contact of the same name and postal code updates
 * that contact instead of adding another, and each resulting contact joins the group once, marked.
 * ReadCsvFile supplies the bytes within MaxCsvFileBytes, and ExportContactsCsv writes the nine
 * text fields back out.
 */
#include "addressbook/ContactCsv.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressSplit.h"
#include "addressbook/CsvText.h"
#include "addressbook/Prefectures.h"
#include "postal/PostcodeQuery.h"
#include "postal/PostcodeAddressCheck.h"
#include "postal/PostcodeTable.h"
#include "core/CharacterWidth.h"
#include "core/CsvCells.h"
#include "core/SearchText.h"

#include "core/OutputFile.h"
#include "core/SmallTextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace sorano {

namespace {

// A hyphen as typed between digits, the long-vowel mark (ー, ｰ) a kana keyboard gives for one
// included.
bool IsDashLike(QChar c) {
    return IsDashCharacter(c.unicode()) || c == u'ー' || c == u'ｰ';
}

bool AllDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A cell's value as the platform meant it: no leading ' (a spreadsheet's mark for text), one
// line, and look-alikes as their code page 932 twins.
QString CellValue(const QString& cell) {
    // Example: "'0312345678" becomes "0312345678", and a cell with a line break becomes one line
    // with a blank in its place.
    QString value = cell.trimmed();
    if (value.startsWith(u'\''))
        value.remove(0, 1);
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\n', u' ').replace(u'\r', u' ');
    return WithCp932Twins(OneLine(value)).trimmed();
}

// A name without the honorific that an order file may close it with; the form prints 様.
QString WithoutHonorific(QString name) {
    // Honorifics are taken off the end round after round, with blanks trimmed between rounds,
    // until none is left, so "山田 様 御中" ends as "山田". Because of the length test, a text that is
    // only an honorific is kept as it stands.
    static const QStringList Honorifics = {QStringLiteral("御中"), QStringLiteral("様"),
                                           QStringLiteral("さま"), QStringLiteral("サマ"),
                                           QStringLiteral("殿")};
    for (bool removed = true; removed;) {
        removed = false;
        name = name.trimmed();
        for (const QString& honorific : Honorifics) {
            if (name.size() > honorific.size() && name.endsWith(honorific)) {
                name.chop(honorific.size());
                removed = true;
            }
        }
    }
    return name;
}

// How the values of several columns of one field are joined.
QString Joined(ContactField field, const QString& before, const QString& value) {
    switch (field) {
    case ContactField::Name:
    case ContactField::Surname:
    case ContactField::GivenName:
    case ContactField::Furigana:
    case ContactField::Company:
    case ContactField::Department:
        return before + QStringLiteral("　") + value;
    case ContactField::Phone:
        return before + u'-' + value;
    case ContactField::Note:
        return before + u' ' + value;
    default:
        return before + value;
    }
}

// `part` put in front of `line` unless the line already begins with it.
QString InFront(const QString& part, const QString& line) {
    // Keeps a prefecture or city that the address cell already spells from being written twice; an
    // empty part leaves the line unchanged.
    return part.isEmpty() || line.startsWith(part) ? line : part + line;
}

} // namespace

// Takes off 〒, dashes and blanks, and writes seven digits as three, a hyphen and four, so "〒 123
// 4567" becomes "123-4567". Anything else is kept as the trimmed text without 〒, so a short or
// lettered code is not lost.
QString PostalCodeText(const QString& text) {
    QString code = ToHalfWidth(text).trimmed();
    code.remove(u'〒');
    code = code.trimmed();
    QString digits;
    for (const QChar c : code) {
        if (!IsDashLike(c) && !c.isSpace())
            digits += c;
    }
    if (digits.size() == 7 && AllDigits(digits))
        return digits.left(3) + u'-' + digits.mid(3);
    return code;
}

// Every dash-like character becomes '-'. A +81 number is made domestic: "+81 (0)3 1234 5678" loses
// "(0)", its blanks become hyphens and a 0 is put in front, giving "03-1234-5678";
// "+81-90-1234-5678" gives "090-1234-5678". Other numbers keep their blanks.
QString PhoneText(const QString& text) {
    QString phone;
    for (const QChar c : ToHalfWidth(text).trimmed())
        phone += IsDashLike(c) ? QChar(u'-') : c;
    phone = phone.trimmed();
    if (phone.startsWith(QStringLiteral("+81"))) {
        // +81 52-999-0009, +81-90-1234-5678, +81 (0)3 1234 5678: the 0 of a call at home back.
        QString rest = phone.mid(3).trimmed();
        rest.remove(QStringLiteral("(0)"));
        while (!rest.isEmpty() && (rest[0] == u'-' || rest[0].isSpace()))
            rest.remove(0, 1);
        rest.replace(u' ', u'-');
        phone = rest.startsWith(u'0') ? rest : u'0' + rest;
    }
    return phone;
}

// Decodes the bytes as the import does and returns the headers with the cells of at most the first
// three rows; a decoding failure or an empty file comes back as a message only.
CsvHeaders ReadCsvHeaders(const QByteArray& bytes) {
    const CsvDecoding decoded = DecodeCsvBytes(bytes);
    if (!decoded.text)
        return {{}, {}, QStringLiteral("%1行目の文字が UTF-8 でも Shift_JIS でも読めません。").arg(decoded.badLine)};
    const CsvTable table = ReadCsvTable(*decoded.text);
    if (table.headers.isEmpty())
        return {{}, {}, QStringLiteral("CSV ファイルが空です。")};
    CsvHeaders read{table.headers, {}, {}};
    for (const CsvRecord& row : table.rows.mid(0, 3))
        read.firstRows << row.cells;
    return read;
}

// Cells past the end of fields are ignored, and so are unused, Ignored and Honorific columns; an
// empty cell joins nothing, so no doubled separator appears.
Contact ContactFromCsv(const QStringList& cells, const QList<std::optional<ContactField>>& fields) {
    QHash<ContactField, QString> values;
    for (qsizetype i = 0; i < cells.size() && i < fields.size(); ++i) {
        if (!fields[i] || *fields[i] == ContactField::Ignored || *fields[i] == ContactField::Honorific)
            continue;
        const QString cell = CellValue(cells[i]);
        if (cell.isEmpty())
            continue;
        QString& value = values[*fields[i]];
        value = value.isEmpty() ? cell : Joined(*fields[i], value, cell);
    }
    Contact c;
    QString name = values.value(ContactField::Name);
    const QString split = Joined(ContactField::Name, values.value(ContactField::Surname),
                                 values.value(ContactField::GivenName)).trimmed();
    // With no name column the surname and given-name pair is used, and a full-width blank at
    // either end is removed, so a surname alone stands as the whole name.
    if (name.isEmpty()) {
        static const QRegularExpression outerBlank(QStringLiteral("^　|　$"));
        name = QString(split).remove(outerBlank);
    }
    c.name = WithoutHonorific(name);
    c.furigana = values.value(ContactField::Furigana);
    c.company = values.value(ContactField::Company);
    // A department is joined after the company with a full-width blank, before honorifics are
    // taken off the joined text.
    if (const QString department = values.value(ContactField::Department); !department.isEmpty())
        c.company = c.company.isEmpty() ? department : Joined(ContactField::Company, c.company, department);
    c.company = WithoutHonorific(c.company);
    // An office with no person named is the recipient itself.
    if (c.name.isEmpty()) {
        c.name = c.company;
        c.company.clear();
    }
    c.postalCode = PostalCodeText(values.value(ContactField::PostalCode));
    c.phone = PhoneText(values.value(ContactField::Phone));
    c.note = values.value(ContactField::Note);
    QStringList lines{values.value(ContactField::Address1), values.value(ContactField::Address2),
                      values.value(ContactField::Address3)};
    // A whole-address cell goes in front of Address1, then the city and the prefecture go in front
    // of that. Example: "東京都", "千代田区" and "丸の内1-1" give "東京都千代田区丸の内1-1", and an address that
    // already begins "東京都千代田区" stays as it is; an unknown prefecture is used as given.
    const QString rest = values.value(ContactField::Address);
    if (!rest.isEmpty())
        lines[0] = lines[0].isEmpty() ? rest : rest + lines[0];
    const QString given = values.value(ContactField::Prefecture);
    const QString prefecture = PrefectureNamed(given).value_or(given);
    lines[0] = InFront(prefecture, InFront(values.value(ContactField::City), lines[0]));
    // A first line too long for the slip is laid over the lines that are still free.
    if (HalfWidthUnits(lines[0]) > SlipAddressLineWidth && lines[1].isEmpty() && lines[2].isEmpty())
        lines = SplitAddress(lines[0]);
    c.address1 = lines[0];
    c.address2 = lines[1];
    c.address3 = lines[2];
    return c;
}

namespace {

// The stored contact that a row names (same name and postal code) and only adds to: every
// value the row has is the stored one, or fills a field the stored contact left empty.
std::optional<Contact> ContactAddedTo(const QList<Contact>& stored, const Contact& row) {
    // Stored contacts are tried in order, and the first that fits is returned with the row's new
    // values filled in. Name and postal code are not compared here, because the caller passes only
    // contacts that share them.
    for (const Contact& known : stored) {
        Contact merged = known;
        bool fits = true;
        // A value the row leaves empty or repeats changes nothing, and a value that fills an empty
        // stored field is taken. A value that differs from a filled field means the row is another
        // contact.
        const auto take = [&](QString Contact::*field) {
            const QString& value = row.*field;
            if (value.isEmpty() || value == known.*field)
                return;
            if ((known.*field).isEmpty())
                merged.*field = value;
            else
                fits = false;
        };
        for (QString Contact::*field : {&Contact::furigana, &Contact::company, &Contact::address1,
                                        &Contact::address2, &Contact::address3, &Contact::phone,
                                        &Contact::note})
            take(field);
        if (fits)
            return merged;
    }
    return std::nullopt;
}

// The contact's postal code and address held against the national table: what is wrong is
// said, an address that starts at the code's town gets its prefecture and city.
void CheckWithPostcodes(Contact& contact, const PostcodeTable& table, int line,
                        QList<RejectedCsvRow>& warnings) {
    const QString digits = PostcodeDigits(contact.postalCode);
    if (digits.size() != 7)
        return;
    const QList<PostcodeEntry> entries = table.lookup(digits);
    if (entries.isEmpty()) {
        warnings.append({line, QStringLiteral("郵便番号 %1 はありません").arg(contact.postalCode)});
        return;
    }
    // Blanks are removed only from the copy compared against the table; the stored line keeps
    // them.
    QString address = contact.address1;
    address.remove(u' ').remove(u'　');
    const bool fits = std::any_of(entries.cbegin(), entries.cend(),
                                  [&](const PostcodeEntry& e) { return BeginsWithCity(address, e); });
    if (fits)
        return;
    // An address that starts at one entry's town, with no prefecture in front, gets that entry's
    // prefecture and city put before it, with a warning saying so. Otherwise the mismatch is
    // reported against the first entry.
    const auto town = std::find_if(entries.cbegin(), entries.cend(), [&](const PostcodeEntry& e) {
        return !e.town.isEmpty() && address.startsWith(e.town) && PrefectureAtStart(address).isEmpty();
    });
    if (town != entries.cend()) {
        contact.address1 = town->prefecture + town->city + contact.address1.trimmed();
        warnings.append({line, QStringLiteral("住所の前に郵便番号 %1 の「%2%3」を補いました")
                                   .arg(contact.postalCode, town->prefecture, town->city)});
        return;
    }
    warnings.append({line, QStringLiteral("住所が郵便番号 %1 の住所（%2%3）と合いません")
                               .arg(contact.postalCode, entries.first().prefecture, entries.first().city)});
}

// Every value of the contact that the slip would print, for the look at characters.
QString PrintedText(const Contact& c) {
    return c.name + c.company + c.postalCode + c.address1 + c.address2 + c.address3 + c.phone;
}

} // namespace

// Checks run before anything is written, in this order: decoding, an empty file, name and address
// columns, the group name, then at least one row, where broken rows count. Each failure returns
// with error set.
CsvImportReport ImportContactsCsv(AddressBook& book, const QByteArray& bytes,
                                  const QString& groupName,
                                  const QHash<QString, ContactField>& chosen,
                                  const PostcodeTable* postcodes) {
    CsvImportReport report;
    const CsvDecoding decoded = DecodeCsvBytes(bytes);
    if (!decoded.text) {
        report.error = QStringLiteral("%1行目の文字が UTF-8 でも Shift_JIS でも読めません。").arg(decoded.badLine);
        return report;
    }
    const CsvTable table = ReadCsvTable(*decoded.text);
    if (table.headers.isEmpty()) {
        report.error = QStringLiteral("CSV ファイルが空です。");
        return report;
    }
    const QList<std::optional<ContactField>> fields = MapColumns(table.headers, chosen);
    // Headers that map to nothing are listed by name; blank headers are left out.
    for (qsizetype i = 0; i < table.headers.size(); ++i) {
        if (!fields.value(i) && !table.headers[i].trimmed().isEmpty())
            report.unusedColumns << table.headers[i].trimmed();
    }
    const auto has = [&](std::initializer_list<ContactField> wanted) {
        return std::any_of(fields.cbegin(), fields.cend(), [&](const std::optional<ContactField>& f) {
            return f && std::find(wanted.begin(), wanted.end(), *f) != wanted.end();
        });
    };
    // At least one name-type column and one address-type column are needed; City counts as an
    // address column, but Prefecture or PostalCode alone do not.
    if (!has({ContactField::Name, ContactField::Surname, ContactField::GivenName}) ||
        !has({ContactField::Address, ContactField::Address1, ContactField::Address2,
              ContactField::Address3, ContactField::City})) {
        report.error = QStringLiteral("氏名と住所の列が見つかりません（見出し: %1）。列の割り当てを指定してください。")
                           .arg(table.headers.join(QStringLiteral("、")));
        return report;
    }
    if (groupName.trimmed().isEmpty()) {
        report.error = QStringLiteral("グループ名がありません。");
        return report;
    }
    if (table.rows.isEmpty() && table.broken.isEmpty()) {
        report.error = QStringLiteral("見出しの行のほかに行がありません。");
        return report;
    }
    // Rows the CSV reader could not read are reported first; the sort at the end places them among
    // the other rejections in line order.
    for (const CsvRecord& broken : table.broken)
        report.rejected.append({broken.line, broken.problem});
    // Returning false from any failed book call makes stored false, and the report is then reduced
    // to the error.
    const bool stored = book.transaction([&] {
        std::optional<ContactGroup> group = book.group(groupName.trimmed());
        if (!group)
            group = book.createGroup(groupName);
        if (!group)
            return false;
        // One day's orders, one run: the earlier members stay, unmarked.
        if (!book.setAllMarked(group->id, false))
            return false;
        QHash<qint64, int> firstLineOf; // the contacts of this file, by the line that named them
        for (const CsvRecord& row : table.rows) {
            // Only cells of mapped columns are measured, trimmed, against MaxCsvValueLength. The
            // column is found from the cell's place in the row, so the message can name its
            // header.
            const auto longValue = std::find_if(row.cells.cbegin(), row.cells.cend(), [&](const QString& cell) {
                const qsizetype column = &cell - row.cells.constData();
                return fields.value(column) && cell.trimmed().size() > MaxCsvValueLength;
            });
            if (longValue != row.cells.cend()) {
                const qsizetype column = longValue - row.cells.cbegin();
                report.rejected.append({row.line, QStringLiteral("「%1」が長すぎます（%2 文字まで）")
                                                      .arg(table.headers.value(column).trimmed())
                                                      .arg(MaxCsvValueLength)});
                continue;
            }
            Contact contact = ContactFromCsv(row.cells, fields);
            // Checked after ContactFromCsv has moved a company into an empty name, so a row with
            // only a company still imports.
            if (contact.name.isEmpty()) {
                report.rejected.append({row.line, QStringLiteral("氏名がありません")});
                continue;
            }
            if ((contact.address1 + contact.address2 + contact.address3).isEmpty()) {
                report.rejected.append({row.line, QStringLiteral("住所がありません")});
                continue;
            }
            // Without a table no postal-code check runs; with one, address1 may change before the
            // contact is stored or merged.
            if (postcodes)
                CheckWithPostcodes(contact, *postcodes, row.line, report.warnings);
            for (const QString& character : UnstorableCharacters(PrintedText(contact)))
                report.warnings.append({row.line, QStringLiteral("%1は送り状に印刷できません（〓 になります）")
                                                      .arg(CharacterWithCodePoint(character))});
            qint64 id = 0;
            // A row that only adds to a stored contact updates it. Otherwise a new contact is
            // added, with a warning when a contact of that name and postal code already existed
            // with other values.
            const QList<Contact> known = book.contactsWith(contact.name, contact.postalCode);
            if (const std::optional<Contact> merged = ContactAddedTo(known, contact)) {
                if (!book.updateContact(*merged))
                    return false;
                id = merged->id;
            } else {
                if ((id = book.addContact(contact)) == 0)
                    return false;
                if (!known.isEmpty())
                    report.warnings.append(
                        {row.line, QStringLiteral("%1 様は住所録の登録と内容が違うため、この注文のとおり別の連絡先として取り込みました")
                                       .arg(contact.name)});
            }
            // A second row that leads to the same contact, such as the same order line twice, is
            // reported with the first row's line and is neither added to the group nor counted
            // again.
            if (firstLineOf.contains(id)) {
                report.warnings.append({row.line, QStringLiteral("%1 様は %2 行目と同じお届け先です（1 件にまとめました）")
                                                      .arg(contact.name)
                                                      .arg(firstLineOf.value(id))});
                continue;
            }
            firstLineOf.insert(id, row.line);
            // New members are added marked, so after the unmarking above only this file's contacts
            // are marked.
            if (!book.addMember(group->id, id, true))
                return false;
            ++report.imported;
        }
        return true;
    });
    // Counts, rejections and warnings are cleared, so a failed import reports nothing but the
    // error.
    if (!stored) {
        report.imported = 0;
        report.rejected.clear();
        report.warnings.clear();
        report.error = QStringLiteral("住所録に書き込めませんでした: %1").arg(book.error());
        return report;
    }
    std::sort(report.rejected.begin(), report.rejected.end(),
              [](const RejectedCsvRow& a, const RejectedCsvRow& b) { return a.line < b.line; });
    report.ok = true;
    return report;
}

// The size is checked twice: first by the file's stated size, then by reading at most one byte
// past the limit, so a file that grew after the first check is still refused.
std::optional<QByteArray> ReadCsvFile(const QString& path, QString& error) {
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("ファイルがありません。");
        return std::nullopt;
    }
    if (!info.isFile()) {
        error = QStringLiteral("ふつうのファイルではありません。");
        return std::nullopt;
    }
    if (info.size() > MaxCsvFileBytes) {
        error = QStringLiteral("大きすぎます（%1 MiB まで）。").arg(MaxCsvFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return std::nullopt;
    }
    // Read up to the limit only: a file that grows meanwhile is not read without end.
    QByteArray bytes = ReadCapped(file, MaxCsvFileBytes + 1);
    if (bytes.size() > MaxCsvFileBytes) {
        error = QStringLiteral("大きすぎます（%1 MiB まで）。").arg(MaxCsvFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    return bytes;
}

// The header row uses captions that KnownHeaders reads back as the same fields, so an exported
// file imports without a mapping. Rows end with CRLF, and id, dates, version and the own mark are
// not written.
WriteResult ExportContactsCsv(const QList<Contact>& contacts, const QString& path, bool utf8) {
    QString text = CsvRecordText({QStringLiteral("氏名"), QStringLiteral("フリガナ"), QStringLiteral("会社名"),
                                  QStringLiteral("郵便番号"), QStringLiteral("住所1"), QStringLiteral("住所2"),
                                  QStringLiteral("住所3"), QStringLiteral("電話番号"), QStringLiteral("備考")}) +
                   QStringLiteral("\r\n");
    for (const Contact& c : contacts)
        text += CsvRecordText({c.name, c.furigana, c.company, c.postalCode, c.address1, c.address2,
                               c.address3, c.phone, c.note}) +
                QStringLiteral("\r\n");
    QByteArray bytes;
    // UTF-8 output starts with a byte-order mark. Otherwise the text is encoded to code page 932,
    // and if any character cannot be, nothing is written and the first such character is named.
    if (utf8) {
        bytes = Utf8ByteOrderMark + text.toUtf8();
    } else if (const std::optional<QByteArray> encoded = EncodeCp932(text)) {
        bytes = *encoded;
    } else {
        return {false, QStringLiteral("「%1」は Shift_JIS で書けない文字です。UTF-8 で書き出してください。")
                           .arg(FirstUnstorableCharacter(text))};
    }
    return WriteOutputFile(path, bytes);
}

} // namespace sorano
