#include "addressbook/ContactCsv.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressSplit.h"
#include "addressbook/CsvText.h"
#include "core/CharacterWidth.h"
#include "core/CsvCells.h"

#include "core/OutputFile.h"

#include <QFile>
#include <QFileInfo>

namespace sorano {

namespace {

QString PostalCodeText(const QString& text) {
    QString code = ToHalfWidth(text).trimmed();
    code.remove(u'〒');
    code = code.trimmed();
    QString digits = code;
    digits.remove(u'-');
    if (digits.size() == 7 && std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return digits.left(3) + u'-' + digits.mid(3);
    return code;
}

} // namespace

CsvHeaders ReadCsvHeaders(const QByteArray& bytes) {
    const CsvDecoding decoded = DecodeCsvBytes(bytes);
    if (!decoded.text)
        return {{}, QStringLiteral("%1行目の文字が UTF-8 でも Shift_JIS でも読めません。").arg(decoded.badLine)};
    const QList<CsvRecord> records = ParseCsv(*decoded.text);
    if (records.isEmpty())
        return {{}, QStringLiteral("CSV ファイルが空です。")};
    return {records.first().cells, {}};
}

Contact ContactFromCsv(const QStringList& cells, const QList<std::optional<ContactField>>& fields) {
    QHash<ContactField, QString> values;
    for (qsizetype i = 0; i < cells.size() && i < fields.size(); ++i) {
        if (!fields[i] || *fields[i] == ContactField::Ignored)
            continue;
        QString& value = values[*fields[i]];
        // A line break inside a quoted cell stays inside its value: one line each.
        const QString cell = OneLine(cells[i]).trimmed();
        if (cell.isEmpty())
            continue;
        // Two columns of one field (姓 and 名 both taken as the name) are joined.
        value = value.isEmpty() ? cell
                                : value + (*fields[i] == ContactField::Name ? QStringLiteral("　") : QString()) + cell;
    }
    Contact c;
    c.name = values.value(ContactField::Name);
    c.furigana = values.value(ContactField::Furigana);
    c.company = values.value(ContactField::Company);
    c.postalCode = PostalCodeText(values.value(ContactField::PostalCode));
    c.phone = ToHalfWidth(values.value(ContactField::Phone)).trimmed();
    c.note = values.value(ContactField::Note);
    QStringList lines{values.value(ContactField::Address1), values.value(ContactField::Address2),
                      values.value(ContactField::Address3)};
    const QString whole = values.value(ContactField::Address);
    if (!whole.isEmpty())
        lines[0] = lines[0].isEmpty() ? whole : whole + lines[0];
    const QString prefecture = values.value(ContactField::Prefecture);
    if (!prefecture.isEmpty() && !lines[0].startsWith(prefecture))
        lines[0] = prefecture + lines[0];
    // A first line too long for the slip is laid over the lines that are still free.
    if (HalfWidthUnits(lines[0]) > SlipAddressLineWidth && lines[1].isEmpty() && lines[2].isEmpty())
        lines = SplitAddress(lines[0]);
    c.address1 = lines[0];
    c.address2 = lines[1];
    c.address3 = lines[2];
    return c;
}

CsvImportReport ImportContactsCsv(AddressBook& book, const QByteArray& bytes,
                                  const QString& groupName,
                                  const QHash<QString, ContactField>& chosen) {
    CsvImportReport report;
    const CsvDecoding decoded = DecodeCsvBytes(bytes);
    if (!decoded.text) {
        report.error = QStringLiteral("%1行目の文字が UTF-8 でも Shift_JIS でも読めません。").arg(decoded.badLine);
        return report;
    }
    const QList<CsvRecord> records = ParseCsv(*decoded.text);
    if (records.isEmpty()) {
        report.error = QStringLiteral("CSV ファイルが空です。");
        return report;
    }
    const QList<std::optional<ContactField>> fields = MapColumns(records.first().cells, chosen);
    const auto has = [&](std::initializer_list<ContactField> wanted) {
        return std::any_of(fields.cbegin(), fields.cend(), [&](const std::optional<ContactField>& f) {
            return f && std::find(wanted.begin(), wanted.end(), *f) != wanted.end();
        });
    };
    if (!has({ContactField::Name}) ||
        !has({ContactField::Address, ContactField::Address1, ContactField::Address2, ContactField::Address3})) {
        report.error = QStringLiteral("氏名と住所の列が見つかりません（見出し: %1）。列の割り当てを指定してください。")
                           .arg(records.first().cells.join(QStringLiteral("、")));
        return report;
    }
    if (groupName.trimmed().isEmpty()) {
        report.error = QStringLiteral("グループ名がありません。");
        return report;
    }
    const bool stored = book.transaction([&] {
        std::optional<ContactGroup> group = book.group(groupName.trimmed());
        if (!group)
            group = book.createGroup(groupName);
        if (!group)
            return false;
        for (qsizetype r = 1; r < records.size(); ++r) {
            Contact contact = ContactFromCsv(records[r].cells, fields);
            if (contact.name.isEmpty()) {
                report.rejected.append({records[r].line, QStringLiteral("氏名がありません")});
                continue;
            }
            if ((contact.address1 + contact.address2 + contact.address3).isEmpty()) {
                report.rejected.append({records[r].line, QStringLiteral("住所がありません")});
                continue;
            }
            qint64 id = 0;
            if (const std::optional<Contact> known = book.findDuplicate(contact.name, contact.postalCode)) {
                contact.id = known->id;
                contact.created = known->created;
                if (!book.updateContact(contact))
                    return false;
                id = known->id;
            } else if ((id = book.addContact(contact)) == 0) {
                return false;
            }
            if (!book.addMember(group->id, id, true))
                return false;
            ++report.imported;
        }
        return true;
    });
    if (!stored) {
        report.imported = 0;
        report.rejected.clear();
        report.error = QStringLiteral("住所録に書き込めませんでした: %1").arg(book.error());
        return report;
    }
    report.ok = true;
    return report;
}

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
    QByteArray bytes = file.read(MaxCsvFileBytes + 1);
    if (bytes.size() > MaxCsvFileBytes) {
        error = QStringLiteral("大きすぎます（%1 MiB まで）。").arg(MaxCsvFileBytes / (1024 * 1024));
        return std::nullopt;
    }
    return bytes;
}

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
