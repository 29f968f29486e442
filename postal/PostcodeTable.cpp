#include "postal/PostcodeTable.h"

#include "postal/PostcodeTableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace sorano {

namespace {

// The largest file taken: the real table packs into about a megabyte.
constexpr qint64 MaxTableFileBytes = 64 * 1024 * 1024;
constexpr qsizetype CityBytes = 6;
constexpr qsizetype EntryBytes = 10;

quint16 Get16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 Get32(const char* at) { return qFromLittleEndian<quint32>(at); }

QString Damaged(const QString& name) {
    return QStringLiteral("郵便番号データ %1 が壊れています。インストールし直してください。").arg(name);
}

} // namespace

struct PostcodeTable::Data {
    QByteArray body;
    const char* prefectures = nullptr;
    const char* cities = nullptr;
    const char* entries = nullptr;
    const char* buildings = nullptr;
    const char* text = nullptr;
    quint32 prefectureCount = 0;
    quint32 cityCount = 0;
    quint32 entryCount = 0;
    quint32 buildingCount = 0;
    quint32 textBytes = 0;

    QString textAt(quint32 offset) const { return QString::fromUtf8(text + offset); }
    QByteArrayView textViewAt(quint32 offset) const { return QByteArrayView(text + offset); }
    quint32 codeOf(const char* row) const { return Get32(row); }

    PostcodeEntry entryAt(const char* row, const QString& code) const {
        const char* city = cities + qsizetype(Get16(row + 4)) * CityBytes;
        const char* prefecture = prefectures + qsizetype(Get16(city)) * 4;
        return {code, textAt(Get32(prefecture)), textAt(Get32(city + 2)), textAt(Get32(row + 6))};
    }
    // The address of a row, in UTF-8, for the word search.
    void addressBytes(const char* row, QByteArray& out) const {
        const char* city = cities + qsizetype(Get16(row + 4)) * CityBytes;
        const char* prefecture = prefectures + qsizetype(Get16(city)) * 4;
        out.clear();
        out += textViewAt(Get32(prefecture));
        out += textViewAt(Get32(city + 2));
        out += textViewAt(Get32(row + 6));
    }

    // Every number must point inside the body, and the text must close every name.
    bool check() const {
        if (textBytes > 0 && text[textBytes - 1] != '\0')
            return false;
        for (quint32 i = 0; i < prefectureCount; ++i)
            if (Get32(prefectures + qsizetype(i) * 4) >= textBytes)
                return false;
        for (quint32 i = 0; i < cityCount; ++i) {
            const char* city = cities + qsizetype(i) * CityBytes;
            if (Get16(city) >= prefectureCount || Get32(city + 2) >= textBytes)
                return false;
        }
        const auto rowsOk = [this](const char* rows, quint32 count, quint32 limit) {
            quint32 previous = 0;
            for (quint32 i = 0; i < count; ++i) {
                const char* row = rows + qsizetype(i) * EntryBytes;
                const quint32 code = Get32(row);
                if (code > limit || code < previous || Get16(row + 4) >= cityCount ||
                    Get32(row + 6) >= textBytes)
                    return false;
                previous = code;
            }
            return true;
        };
        return rowsOk(entries, entryCount, 9999999) && rowsOk(buildings, buildingCount, 99999);
    }
};

std::optional<PostcodeTable> PostcodeTable::open(const QString& path, QString* error) {
    QFile file(path);
    const QString name = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("郵便番号データ %1 がありません。インストールし直してください。")
                         .arg(name);
        return std::nullopt;
    }
    return fromBytes(file.read(MaxTableFileBytes), name, error);
}

std::optional<PostcodeTable> PostcodeTable::fromBytes(const QByteArray& bytes,
                                                      const QString& name, QString* error) {
    const auto refuse = [&]() -> std::optional<PostcodeTable> {
        if (error)
            *error = Damaged(name);
        return std::nullopt;
    };
    if (bytes.size() < 12 || !bytes.startsWith(QByteArrayView(PostcodeFileMagic, 4)) ||
        Get32(bytes.constData() + 4) != PostcodeFileVersion)
        return refuse();
    // qCompress keeps the size in its first four bytes: refuse a claim beyond any real table
    // before anything is allocated for it.
    if (qFromBigEndian<quint32>(bytes.constData() + 8) > quint32(MaxTableFileBytes))
        return refuse();
    auto data = std::make_shared<Data>();
    data->body = qUncompress(reinterpret_cast<const uchar*>(bytes.constData()) + 8, bytes.size() - 8);
    const QByteArray& body = data->body;
    if (body.size() < 20)
        return refuse();
    const char* at = body.constData();
    data->prefectureCount = Get32(at);
    data->cityCount = Get32(at + 4);
    data->entryCount = Get32(at + 8);
    data->buildingCount = Get32(at + 12);
    data->textBytes = Get32(at + 16);
    const qint64 need = 20 + qint64(data->prefectureCount) * 4 + qint64(data->cityCount) * CityBytes +
                        (qint64(data->entryCount) + data->buildingCount) * EntryBytes +
                        data->textBytes;
    if (need != body.size() || data->cityCount > 0xFFFF || data->prefectureCount > 0xFFFF)
        return refuse();
    data->prefectures = at + 20;
    data->cities = data->prefectures + qsizetype(data->prefectureCount) * 4;
    data->entries = data->cities + qsizetype(data->cityCount) * CityBytes;
    data->buildings = data->entries + qsizetype(data->entryCount) * EntryBytes;
    data->text = data->buildings + qsizetype(data->buildingCount) * EntryBytes;
    if (!data->check())
        return refuse();
    return PostcodeTable(std::move(data));
}

qsizetype PostcodeTable::entryCount() const { return data_->entryCount; }

QList<PostcodeEntry> PostcodeTable::lookup(QStringView digits, qsizetype limit) const {
    QList<PostcodeEntry> found;
    if (digits.isEmpty() || digits.size() > 7 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return found;
    // The codes that begin with the digits lie between prefix·10^k and (prefix+1)·10^k.
    quint32 scale = 1;
    for (qsizetype i = digits.size(); i < 7; ++i)
        scale *= 10;
    const quint32 low = digits.toUInt() * scale;
    const quint32 high = low + scale;
    const Data& d = *data_;
    qsizetype first = 0;
    qsizetype count = d.entryCount;
    while (count > 0) { // the first row whose code is not below `low`
        const qsizetype half = count / 2;
        if (d.codeOf(d.entries + (first + half) * EntryBytes) < low) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    for (qsizetype i = first; i < d.entryCount && (limit < 0 || found.size() < limit); ++i) {
        const char* row = d.entries + i * EntryBytes;
        const quint32 code = d.codeOf(row);
        if (code >= high)
            break;
        found << d.entryAt(row, QStringLiteral("%1").arg(code, 7, 10, QLatin1Char('0')));
    }
    if (found.isEmpty() && digits.size() == 7) {
        const quint32 building = low / 100;
        for (quint32 i = 0; i < d.buildingCount; ++i) {
            const char* row = d.buildings + qsizetype(i) * EntryBytes;
            if (d.codeOf(row) == building)
                found << d.entryAt(row, digits.toString());
        }
    }
    return found;
}

QList<PostcodeEntry> PostcodeTable::search(const QStringList& words, qsizetype limit) const {
    QList<PostcodeEntry> found;
    QList<QByteArray> wanted;
    for (const QString& word : words)
        if (!word.isEmpty())
            wanted << word.toUtf8();
    if (wanted.isEmpty())
        return found;
    const Data& d = *data_;
    QByteArray address;
    for (quint32 i = 0; i < d.entryCount && (limit < 0 || found.size() < limit); ++i) {
        const char* row = d.entries + qsizetype(i) * EntryBytes;
        d.addressBytes(row, address);
        if (std::all_of(wanted.cbegin(), wanted.cend(),
                        [&](const QByteArray& word) { return address.contains(word); }))
            found << d.entryAt(row, QStringLiteral("%1").arg(d.codeOf(row), 7, 10, QLatin1Char('0')));
    }
    return found;
}

} // namespace sorano
