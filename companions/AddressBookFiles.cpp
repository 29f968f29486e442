/*
 * Helpers for the address-book exchange files. They escape and unescape commas in values, read
 * small CP932 files as text or lines (a failed read becomes empty), and copy a seven-line address
 * record into the slip's recipient fields.
 */
#include "companions/AddressBookFiles.h"

#include "core/Cp932Text.h"
#include "core/SmallTextFile.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <QFile>

namespace sorano {

namespace {

// Unescaping turns every occurrence of this token back into a comma, so a value that already held
// it comes back changed: "a#$%&b" unescapes to "a,b".
const QString Escaped = QStringLiteral("#$%&");

} // namespace

QString EscapeCommas(const QString& value) {
    QString escaped = value;
    return escaped.replace(u',', Escaped);
}

QString UnescapeCommas(const QString& value) {
    QString plain = value;
    return plain.replace(Escaped, QStringLiteral(","));
}

void ReadRecipientAddress(const QStringList& lines, qsizetype first, SlipRecord& record) {
    // Lines 1-5: postal code, the three address lines, the name; line 6 unused; line 7: the
    // telephone number.
    using SlipField::Recipient;
    constexpr int Fields[AddressLineCount] = {SlipField::PostalCode(Recipient),
                                              SlipField::AddressLine(Recipient, 0),
                                              SlipField::AddressLine(Recipient, 1),
                                              SlipField::AddressLine(Recipient, 2),
                                              SlipField::Name(Recipient),
                                              -1,
                                              SlipField::Telephone(Recipient)};
    for (int i = 0; i < AddressLineCount; ++i) {
        // The -1 skips the unused sixth line; lines.value gives an empty string past the end, so a
        // short file clears the remaining fields.
        if (Fields[i] >= 0)
            record.setField(Fields[i], UnescapeCommas(lines.value(first + i)));
    }
}

// A failed read and an empty file both give an empty string, so callers cannot tell them apart.
QString ReadExchangeText(const QString& path) {
    return ReadCp932Text(path).value_or(QString());
}

QStringList ReadExchangeLines(const QString& path, qsizetype maxLines) {
    return ReadCp932Lines(path, maxLines).value_or(QStringList());
}

} // namespace sorano
