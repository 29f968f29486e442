#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

class SlipRecord;

// Inside the values of the address-book family's exchange files a comma is stored as "#$%&".
QString EscapeCommas(const QString& value);
QString UnescapeCommas(const QString& value);

// The seven-line address record of the exchange files: postal code, address lines 1 to 3,
// name, an unused line, telephone.
inline constexpr int AddressLineCount = 7;

// Fills the recipient block (fields 0-5) from the address record that starts at line `first`
// of `lines`; a line the file lacks gives an empty field.
void ReadRecipientAddress(const QStringList& lines, qsizetype first, SlipRecord& record);

// The lines of a small exchange file: at most `maxLines` lines and 16 MiB are read. Empty when
// the file cannot be read.
QStringList ReadExchangeLines(const QString& path, qsizetype maxLines = -1);

// The text of a small exchange file of items ("pwMemNList.sys", "lumC.sys"), at most 16 MiB.
QString ReadExchangeText(const QString& path);

} // namespace sorano
