/*
 * Turns the registry package's JSONP files into PostcodeRow lists, cleaning town names and
 * readings on the way. ReadPostcodeSource lists the NNN.json files by name and hands each file's
 * bytes to ReadPostcodeSourceFile, which appends to one shared row list. It then drops rows whose
 * code, city, town, street and business repeat an earlier row's. One file that cannot be read or
 * parsed ends the whole read with an empty list.
 */
#include "postal/PostcodeSource.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>

namespace sorano {

namespace {

// The most a source file may hold: the largest real one is about 200 kB.
constexpr qint64 MaxSourceFileBytes = 16 * 1024 * 1024;

// Readings are half-width katakana with half-width parentheses.
QString CleanReading(const QString& reading) {
    // The closing parenthesis is optional here, so a note the source left unclosed at the end is
    // cut too.
    static const QRegularExpression trailingNote(QStringLiteral("[（(][^（）()]*[）)]?$"));
    QString text = reading;
    text.remove(trailingNote);
    // A reading that holds either of these placeholder phrases names no real place and becomes
    // empty.
    if (text.contains(QStringLiteral("ﾉﾂｷﾞﾆ")) || text.contains(QStringLiteral("ｲｶﾆｹｲｻｲｶﾞﾅｲﾊﾞｱｲ")))
        return {};
    return text.trimmed();
}

} // namespace

QString CleanTownName(const QString& town) {
    static const QRegularExpression trailingNote(QStringLiteral("[（(][^（）()]*[）)]$"));
    static const QRegularExpression unclosed(QStringLiteral("[（(][^）)]*$"));
    static const QRegularExpression nextNumber(QStringLiteral("の次に.*番地.*がくる場合$"));
    QString name = town.trimmed();
    if (name == QStringLiteral("以下に掲載がない場合") || name.contains(nextNumber))
        return {};
    // Notes at the end close from the inside out: "…（…（…）…）".
    for (qsizetype before = -1; before != name.size();) {
        before = name.size();
        name.remove(trailingNote);
    }
    // A parenthesis opened and never closed cuts everything from it to the end: "A（B" becomes "A".
    name.remove(unclosed);
    // "奥多摩町一円": the whole of the town. "一円" alone is a place of its own.
    if (name.size() > 2 && name.endsWith(QStringLiteral("一円")))
        return {};
    return name.trimmed();
}

bool ReadPostcodeSourceFile(const QByteArray& bytes, QList<PostcodeRow>& rows, QString* dataDate) {
    // The file is a JSONP call: callback( [...] );
    const qsizetype open = bytes.indexOf('(');
    const qsizetype close = bytes.lastIndexOf(')');
    if (open < 0 || close <= open)
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.mid(open + 1, close - open - 1), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    static const QRegularExpression code(QStringLiteral("^_?(\\d{7})$"));
    static const QRegularExpression date(QStringLiteral("\\d{4}-\\d{2}-\\d{2}"));
    for (const QJsonValue& value : document.array()) {
        const QJsonArray row = value.toArray();
        const QString first = row.at(0).toString();
        const QRegularExpressionMatch match = code.match(first);
        // A row is the package's own only when its first column starts with '_' and seven digits
        // do not follow it; a '_' code with trailing text is not skipped and fails the check
        // below.
        if (!match.hasMatch() && first.startsWith(u'_') && !first.contains(QRegularExpression(QStringLiteral("^_\\d{7}")))) {
            // The package's own rows ("_000info": its version and the data's date).
            if (const QRegularExpressionMatch found = date.match(row.at(2).toString()); found.hasMatch() && dataDate)
                *dataDate = found.captured();
            continue;
        }
        // Any malformed code row refuses the whole file: fewer than nine columns, a first column
        // that is not a code, or an empty prefecture or city.
        if (row.size() < 9 || !match.hasMatch() || row.at(1).toString().isEmpty() || row.at(2).toString().isEmpty())
            return false;
        // Columns go in order: the code's seven digits, prefecture, city, cleaned town, trimmed
        // street and business, then the three readings, the town's cleaned.
        rows.append({match.captured(1), row.at(1).toString(), row.at(2).toString(),
                     CleanTownName(row.at(3).toString()), row.at(4).toString().trimmed(),
                     row.at(5).toString().trimmed(), row.at(6).toString(), row.at(7).toString(),
                     CleanReading(row.at(8).toString())});
    }
    return true;
}

QList<PostcodeRow> ReadPostcodeSource(const QString& jsonFolder, QString* error, QString* dataDate) {
    // Only names of exactly three digits plus ".json" are taken, sorted by name, so rows arrive
    // grouped by their first three digits.
    const QStringList files =
        QDir(jsonFolder).entryList({QStringLiteral("[0-9][0-9][0-9].json")}, QDir::Files, QDir::Name);
    QList<PostcodeRow> rows;
    if (files.isEmpty()) {
        *error = QStringLiteral("%1 holds no postal-code files (NNN.json)").arg(jsonFolder);
        return rows;
    }
    for (const QString& name : files) {
        QFile file(jsonFolder + u'/' + name);
        // A file larger than the limit is refused before it is read; the read itself is capped at
        // the same limit.
        if (!file.open(QIODevice::ReadOnly) || file.size() > MaxSourceFileBytes ||
            !ReadPostcodeSourceFile(file.read(MaxSourceFileBytes), rows, dataDate)) {
            *error = QStringLiteral("%1 is not a postal-code file").arg(file.fileName());
            return {};
        }
    }
    // A row that cleaning made the same as another of its code is one entry.
    QSet<QString> seen;
    QList<PostcodeRow> distinct;
    for (const PostcodeRow& row : rows) {
        // Prefecture and readings are not in the key, so of rows that differ only there the first
        // is kept; the newlines keep neighbouring fields from running together.
        const QString key = row.code + u'\n' + row.city + u'\n' + row.town + u'\n' + row.street + u'\n' + row.business;
        if (!seen.contains(key)) {
            seen.insert(key);
            distinct << row;
        }
    }
    return distinct;
}

} // namespace sorano
