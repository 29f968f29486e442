#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace sorano {

// What a column of an imported CSV file holds. Several columns of one field are joined in
// column order: names and readings with a full-width blank, telephone parts with a hyphen,
// postal-code and address parts as they stand.
enum class ContactField {
    Name,
    Surname,   // joined before the given name
    GivenName,
    Furigana,
    Company,
    Department, // joined after the company
    PostalCode,
    Prefecture, // a prefecture's name, its English name or its code; put before the address
    City,       // put after the prefecture, before the rest of the address
    Address,    // the address (or its rest after prefecture and city), over the slip's lines
    Address1,
    Address2,
    Address3,
    Phone,
    Note,
    Honorific, // 様 / 御中: the form prints its own, so it is not imported
    Ignored,
};

// Whose a column is: the ship-to party's (送付先, お届け先, Shipping, recipient-…), the
// orderer's (注文者, 購入者, ご依頼主, Billing, buyer-…), or neither said.
enum class ColumnParty { Neither, ShipTo, Orderer };

struct ColumnMeaning {
    ContactField field = ContactField::Ignored;
    ColumnParty party = ColumnParty::Neither;
};

// The meaning of a column header, by the headers that web shops, marketplaces, spreadsheets
// and address books commonly write: nothing when the header is not one of them.
std::optional<ColumnMeaning> MeaningOfHeader(const QString& header);
std::optional<ContactField> FieldOfHeader(const QString& header);

// A field by the name a user gives it after --map or in the mapping dialog: name, surname,
// given_name, furigana, company, department, postal_code, prefecture, city, address,
// address1, address2, address3, phone, note, ignore, or the field's Japanese caption.
std::optional<ContactField> FieldNamed(const QString& name);
QString FieldCaption(ContactField field);
QList<ContactField> AllContactFields();

// The field of each column: the user's choices by header first, then the known headers.
// When a file names a ship-to party, the orderer's columns are left unused, and so is a
// column of neither party whose field the ship-to columns hold; with one party only, that
// party is the recipient. Nothing for a column left unused.
QList<std::optional<ContactField>> MapColumns(const QStringList& headers,
                                              const QHash<QString, ContactField>& chosen = {});

} // namespace sorano
