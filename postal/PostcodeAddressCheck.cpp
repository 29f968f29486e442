/*
 * Checks the postal codes on a slip against a postal-code table, and the recipient's first address
 * line against the code's city. The folder-taking CheckPostcodes keeps one table in static state
 * shared by all callers. A mutex guards it, and the table is reopened only when the file's path or
 * modification time changes. It then hands the table to the table-taking overload.
 */
#include "postal/PostcodeAddressCheck.h"

#include "postal/AddressKey.h"

#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "postal/PostcodeQuery.h"
#include "postal/PostcodeTable.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>

#include <algorithm>

namespace sorano {

using namespace SlipField;

QString PostcodeTablePath(const QString& programFolder) {
    return programFolder + QStringLiteral("/postcodes.dat");
}

// Both sides go through AddressKey. The line may start with the city alone or with prefecture and
// city, and the city is tried with and without its district, so '和賀郡西和賀町' also matches a line
// beginning '西和賀町'.
bool BeginsWithCity(const QString& line, const PostcodeEntry& entry) {
    const QString key = AddressKey(line);
    const QString prefecture = AddressKey(entry.prefecture);
    for (const QString& city : {AddressKey(entry.city), AddressKey(WithoutDistrict(entry.city))})
        if (key.startsWith(prefecture + city) || key.startsWith(city))
            return true;
    return false;
}

namespace {

} // namespace

QList<SlipProblem> CheckPostcodes(const SlipRecord& record, const PostcodeTable& table) {
    QList<SlipProblem> problems;
    for (int party : {Recipient, Sender}) {
        const int field = PostalCode(party);
        const QString digits = PostcodeDigits(record.field(field));
        // A code that is not yet seven digits is skipped rather than reported.
        if (digits.size() != 7)
            continue;
        const QList<PostcodeEntry> entries = table.lookup(digits);
        if (entries.isEmpty()) {
            problems.append({field, FieldItemName(field),
                             QStringLiteral("この郵便番号はありません（%1）").arg(record.field(field))});
            continue;
        }
        const QString line = record.field(AddressLine(party, 0));
        // Only the recipient's first address line is compared; the sender's code is only checked
        // to exist.
        if (party != Recipient || line.trimmed().isEmpty())
            continue;
        // One code can have several entries, so matching any one of them is enough.
        const bool matches = std::any_of(entries.cbegin(), entries.cend(),
                                         [&](const PostcodeEntry& e) { return BeginsWithCity(line, e); });
        if (!matches)
            problems.append(
                {AddressLine(party, 0), FieldItemName(AddressLine(party, 0)),
                 QStringLiteral("郵便番号 %1 の住所（%2%3）と合いません")
                     .arg(entries.first().hyphenatedCode(), entries.first().prefecture,
                          entries.first().city)});
    }
    return problems;
}

QList<SlipProblem> CheckPostcodes(const SlipRecord& record, const QString& programFolder) {
    static QMutex mutex;
    static QString loadedPath;
    static QDateTime loadedTime;
    static std::optional<PostcodeTable> table;
    const QString path = PostcodeTablePath(programFolder);
    const QFileInfo file(path);
    // Without the table file there is nothing to check, and no problem is reported.
    if (!file.isFile())
        return {};
    QMutexLocker lock(&mutex);
    if (path != loadedPath || file.lastModified() != loadedTime) {
        table = PostcodeTable::open(path);
        loadedPath = path;
        loadedTime = file.lastModified();
    }
    return table ? CheckPostcodes(record, *table) : QList<SlipProblem>{};
}

} // namespace sorano
