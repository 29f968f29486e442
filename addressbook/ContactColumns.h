#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sorano {

// What a column of an imported CSV file holds.
enum class ContactField {
    Name,
    Furigana,
    Company,
    PostalCode,
    Prefecture, // put before the address
    Address,    // the whole address, split over the slip's three lines
    Address1,
    Address2,
    Address3,
    Phone,
    Note,
    Ignored,
};

// The field of a column header, by the headers that web shops, spreadsheets and address books
// commonly write (氏名, お届け先名, 郵便番号, 住所, 住所1, 電話番号, 会社名, …): nothing when the
// header is not one of them.
std::optional<ContactField> FieldOfHeader(const QString& header);

// A field by the name a user gives it after --map or in the mapping dialog: name, furigana,
// company, postal_code, prefecture, address, address1, address2, address3, phone, note,
// ignore, or the field's Japanese caption.
std::optional<ContactField> FieldNamed(const QString& name);
QString FieldCaption(ContactField field);
QList<ContactField> AllContactFields();

// The field of each column: the user's choices by header first, then the known headers;
// nothing for a column that neither names.
QList<std::optional<ContactField>> MapColumns(const QStringList& headers,
                                              const QHash<QString, ContactField>& chosen = {});

} // namespace sorano
