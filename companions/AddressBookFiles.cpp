#include "companions/AddressBookFiles.h"

#include "core/Cp932Text.h"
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
    // Lines 1-5 to fields 0, 2, 3, 4, 5; line 6 unused; line 7 to field 1.
    constexpr int Fields[AddressLineCount] = {0, 2, 3, 4, 5, -1, 1};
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
