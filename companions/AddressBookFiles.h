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

// The lines of a small exchange file, read by the small-file reader: at most `maxLines` lines.
// Empty when the file cannot be read.
QStringList ReadExchangeLines(const QString& path, qsizetype maxLines = -1);

// The text of a small exchange file of items ("pwMemNList.sys", "lumC.sys"), read by the
// small-file reader. Empty when the file cannot be read.
QString ReadExchangeText(const QString& path);

} // namespace sorano
