#include "companions/AddressBookFiles.h"

#include "core/Cp932Text.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <QFile>

namespace sorano {

namespace {

const QString Escaped = QStringLiteral("#$%&");
constexpr qint64 ExchangeFileLimit = 16 * 1024 * 1024;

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
        if (Fields[i] >= 0)
            record.setField(Fields[i], UnescapeCommas(lines.value(first + i)));
    }
}

QString ReadExchangeText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodeCp932(file.read(ExchangeFileLimit));
}

QStringList ReadExchangeLines(const QString& path, qsizetype maxLines) {
    QString text = ReadExchangeText(path);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    QStringList lines = text.split(u'\r');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // after the last line end
    if (maxLines >= 0 && lines.size() > maxLines)
        lines.resize(maxLines);
    return lines;
}

} // namespace sorano
