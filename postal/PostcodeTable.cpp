/*
 * Loads the packed postal-code file into one decompressed body and answers every query straight
 * from its fixed-size records. fromBytes checks the head, inflates the body, points Data's four
 * sections into it and validates every stored offset and index with check, so later reads do no
 * bounds tests of their own. lookup binary-searches the code-sorted entries. search and
 * matchAddress walk a SearchIndex that is built on the first query under a once_flag, so
 * concurrent first queries build it only once. Copies of PostcodeTable share one const Data.
 */
#include "postal/PostcodeTable.h"

#include "postal/AddressKey.h"

#include "postal/PostcodeTableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <QByteArrayMatcher>

#include <algorithm>
#include <mutex>

namespace sorano {

namespace {

// The largest file taken: the real table packs into about two megabytes.
constexpr qint64 MaxTableFileBytes = 64 * 1024 * 1024;
// Sizes fixed by the format: the body head is five u32; a prefecture record is three u32 offsets;
// a city record is a u16 prefecture index and three u32; an entry is a u32 code, a u16 city index
// and five u32 (4 + 2 + 20 = 26).
constexpr qsizetype HeadBytes = 20;
constexpr qsizetype PrefectureBytes = 12;
constexpr qsizetype CityBytes = 14;
constexpr qsizetype EntryBytes = 26;

// The 14- and 26-byte records leave fields unaligned, so values are read byte-wise through
// qFromLittleEndian rather than cast.
quint16 Get16(const char* at) { return qFromLittleEndian<quint16>(at); }
quint32 Get32(const char* at) { return qFromLittleEndian<quint32>(at); }

QString Damaged(const QString& name) {
    return QStringLiteral("郵便番号データ %1 が壊れています。インストールし直してください。").arg(name);
}

} // namespace

// body owns the decompressed bytes, and the section pointers point into it; Data is held const
// behind a shared_ptr, so body never changes after fromBytes and the pointers stay valid.
struct PostcodeTable::Data {
    QByteArray body;
    const char* prefectures = nullptr;
    const char* cities = nullptr;
    const char* entries = nullptr;
    // Offsets into text are byte positions of NUL-ended UTF-8 strings; the packer puts the empty
    // string at offset 0, so offset 0 reads as empty and marks an entry with no business.
    const char* text = nullptr;
    quint32 prefectureCount = 0;
    quint32 cityCount = 0;
    quint32 entryCount = 0;
    quint32 textBytes = 0;
    quint32 dateOffset = 0;
    // Each city's key without its district (郡), for addresses that leave it out.
    QList<QByteArray> cityKeysWithoutDistrict;

    // What the searches walk, made at the first search: every entry's keys in one block (its
    // address, business and reading, one line an entry) and, for each city, its names as the
    // words may give them (with the prefecture, in its reading, without its district) and its
    // entries.
    struct SearchIndex {
        // One line per entry: prefecture key, city key and place key run together so that a word
        // may span them, then 0x1f, the business key, 0x1f and the reading key; the separators
        // stop a word from matching across those fields.
        QByteArray lines;
        // lineStarts[i] is where entry i's line begins; it ascends and starts at 0, which search's
        // upper_bound relies on.
        QList<quint32> lineStarts;
        // cityNames[c] holds prefecture key plus city key, prefecture reading plus city reading,
        // and the city key without its district, separated by 0x1f.
        QList<QByteArray> cityNames;
        QList<QList<quint32>> cityEntries;
    };
    mutable std::once_flag indexed;
    mutable SearchIndex index;
    const SearchIndex& searchIndex() const {
        std::call_once(indexed, [this] { buildIndex(); });
        return index;
    }
    void buildIndex() const;

    // These read up to the next NUL; check has made sure that the last text byte is NUL, so every
    // offset it accepted ends inside the body.
    QString textAt(quint32 offset) const { return QString::fromUtf8(text + offset); }
    QByteArrayView view(quint32 offset) const { return QByteArrayView(text + offset); }
    const char* entry(qsizetype i) const { return entries + i * EntryBytes; }
    // An entry's city index sits after its 4-byte code; a city's prefecture index is its first two
    // bytes.
    const char* cityOf(const char* row) const { return cities + qsizetype(Get16(row + 4)) * CityBytes; }
    const char* prefectureOf(const char* city) const { return prefectures + qsizetype(Get16(city)) * PrefectureBytes; }

    // The code is zero-padded to seven digits: 600001 becomes "0600001". Names come from the
    // prefecture at +0, the city at +2, and the entry's town, street and business at +6, +10 and
    // +14.
    PostcodeEntry entryAt(const char* row) const {
        const char* city = cityOf(row);
        const char* prefecture = prefectureOf(city);
        return {QStringLiteral("%1").arg(Get32(row), 7, 10, QLatin1Char('0')),
                textAt(Get32(prefecture)),
                textAt(Get32(city + 2)),
                textAt(Get32(row + 6)),
                textAt(Get32(row + 10)),
                textAt(Get32(row + 14))};
    }
    // Every number must point inside the body, and the text must close every name.
    bool check() const {
        // dateOffset must point into the text as well, so dataDate reads a closed string.
        if (textBytes == 0 || text[textBytes - 1] != '\0' || dateOffset >= textBytes)
            return false;
        // Checks `count` consecutive u32 offsets starting at `at`.
        const auto inText = [this](const char* at, int count) {
            for (int k = 0; k < count; ++k)
                if (Get32(at + 4 * k) >= textBytes)
                    return false;
            return true;
        };
        for (quint32 i = 0; i < prefectureCount; ++i)
            if (!inText(prefectures + qsizetype(i) * PrefectureBytes, 3))
                return false;
        for (quint32 i = 0; i < cityCount; ++i) {
            const char* city = cities + qsizetype(i) * CityBytes;
            if (Get16(city) >= prefectureCount || !inText(city + 2, 3))
                return false;
        }
        quint32 previous = 0;
        for (quint32 i = 0; i < entryCount; ++i) {
            const char* row = entry(i);
            const quint32 code = Get32(row);
            // Codes must not decrease, which lookup's binary search and the code order of every
            // result rely on.
            if (code > 9999999 || code < previous || Get16(row + 4) >= cityCount || !inText(row + 6, 5))
                return false;
            previous = code;
        }
        return true;
    }
};

void PostcodeTable::Data::buildIndex() const {
    // The 64 bytes reserved per line are only an estimate; the block grows past it as needed.
    index.lineStarts.reserve(entryCount);
    index.lines.reserve(qsizetype(entryCount) * 64);
    for (quint32 i = 0; i < entryCount; ++i) {
        const char* row = entry(i);
        const char* city = cityOf(row);
        index.lineStarts << quint32(index.lines.size());
        // The +4 and +6 fields are the key offsets, and row + 18 is the entry's place key, as the
        // packer writes them.
        index.lines += view(Get32(prefectureOf(city) + 4));
        index.lines += view(Get32(city + 6));
        index.lines += view(Get32(row + 18));
        index.lines += '\x1f';
        // Business names are keyed here, at the first search, rather than stored as keys in the
        // file; an offset of 0 means there is no business to key.
        if (Get32(row + 14) != 0)
            index.lines += AddressKey(textAt(Get32(row + 14))).toUtf8();
        index.lines += '\x1f';
        index.lines += view(Get32(row + 22));
        index.lines += '\n';
    }
    index.cityEntries.resize(cityCount);
    // Entries are walked in order, so each city's list ascends by entry index and therefore by
    // code.
    for (quint32 i = 0; i < entryCount; ++i)
        index.cityEntries[Get16(entry(i) + 4)] << i;
    for (quint32 c = 0; c < cityCount; ++c) {
        const char* city = cities + qsizetype(c) * CityBytes;
        const char* prefecture = prefectureOf(city);
        // The prefecture's reading key is at +8 and the city's at +10.
        index.cityNames << view(Get32(prefecture + 4)).toByteArray() + view(Get32(city + 6)).toByteArray() + '\x1f' +
                               view(Get32(prefecture + 8)).toByteArray() + view(Get32(city + 10)).toByteArray() + '\x1f' +
                               cityKeysWithoutDistrict[c];
    }
}

std::optional<PostcodeTable> PostcodeTable::open(const QString& path, QString* error) {
    QFile file(path);
    // The absolute path names the file in either error message.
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
    // Twelve bytes at least: four of magic, four of version, and the four-byte size that qCompress
    // puts in front.
    if (bytes.size() < 12 || !bytes.startsWith(QByteArrayView(PostcodeFileMagic, 4)) ||
        Get32(bytes.constData() + 4) != PostcodeFileVersion)
        return refuse();
    // qCompress keeps the size in its first four bytes: refuse a claim beyond any real table
    // before anything is allocated for it.
    if (qFromBigEndian<quint32>(bytes.constData() + 8) > quint32(MaxTableFileBytes))
        return refuse();
    auto data = std::make_shared<Data>();
    // The data handed over starts at qCompress's size prefix. A failed inflation gives an empty
    // array, which the size check below refuses.
    data->body = qUncompress(reinterpret_cast<const uchar*>(bytes.constData()) + 8, bytes.size() - 8);
    const QByteArray& body = data->body;
    if (body.size() < HeadBytes)
        return refuse();
    const char* at = body.constData();
    data->prefectureCount = Get32(at);
    data->cityCount = Get32(at + 4);
    data->entryCount = Get32(at + 8);
    data->textBytes = Get32(at + 12);
    data->dateOffset = Get32(at + 16);
    // Counted in qint64 so that counts near 2^32 cannot wrap. The sections must fill the body
    // exactly: 1 prefecture, 1 city, 2 entries and 30 text bytes need 20 + 12 + 14 + 52 + 30 = 128
    // bytes.
    const qint64 need = HeadBytes + qint64(data->prefectureCount) * PrefectureBytes +
                        qint64(data->cityCount) * CityBytes + qint64(data->entryCount) * EntryBytes +
                        data->textBytes;
    // Records hold prefecture and city indexes as u16, so larger counts are refused.
    if (need != body.size() || data->cityCount > 0xFFFF || data->prefectureCount > 0xFFFF)
        return refuse();
    data->prefectures = at + HeadBytes;
    data->cities = data->prefectures + qsizetype(data->prefectureCount) * PrefectureBytes;
    data->entries = data->cities + qsizetype(data->cityCount) * CityBytes;
    data->text = data->entries + qsizetype(data->entryCount) * EntryBytes;
    if (!data->check())
        return refuse();
    // Made at load because both buildIndex and matchAddress read them.
    data->cityKeysWithoutDistrict.reserve(data->cityCount);
    for (quint32 i = 0; i < data->cityCount; ++i) {
        const char* city = data->cities + qsizetype(i) * CityBytes;
        data->cityKeysWithoutDistrict << WithoutDistrict(data->textAt(Get32(city + 6))).toUtf8();
    }
    return PostcodeTable(std::move(data));
}

qsizetype PostcodeTable::entryCount() const { return data_->entryCount; }

QString PostcodeTable::dataDate() const { return data_->textAt(data_->dateOffset); }

QList<PostcodeEntry> PostcodeTable::lookup(QStringView digits, qsizetype limit) const {
    QList<PostcodeEntry> found;
    if (digits.isEmpty() || digits.size() > 7 ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return found;
    // The codes that begin with the digits lie between prefix·10^k and (prefix+1)·10^k.
    quint32 scale = 1;
    // Example: "100" gives scale 10^4 = 10000, low 1000000 and high 1010000, so codes 1000000 to
    // 1009999 match.
    for (qsizetype i = digits.size(); i < 7; ++i)
        scale *= 10;
    const quint32 low = digits.toUInt() * scale;
    const quint32 high = low + scale;
    const Data& d = *data_;
    qsizetype first = 0;
    qsizetype count = d.entryCount;
    // A lower-bound search: `first` ends at the first entry whose code is at least `low`, or at
    // entryCount when there is none.
    while (count > 0) { // the first row whose code is not below `low`
        const qsizetype half = count / 2;
        if (Get32(d.entry(first + half)) < low) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    // Rows are taken until a code reaches `high` or the limit is met.
    for (qsizetype i = first; i < d.entryCount && (limit < 0 || found.size() < limit); ++i) {
        const char* row = d.entry(i);
        if (Get32(row) >= high)
            break;
        found << d.entryAt(row);
    }
    return found;
}

QList<PostcodeEntry> PostcodeTable::search(const QStringList& words, qsizetype limit) const {
    QList<PostcodeEntry> found;
    QList<QByteArray> wanted;
    // Words that key to nothing are dropped; when all are dropped, nothing is found.
    for (const QString& word : words)
        if (const QString key = AddressKey(word); !key.isEmpty())
            wanted << key.toUtf8();
    if (wanted.isEmpty())
        return found;
    const Data& d = *data_;
    const Data::SearchIndex& index = d.searchIndex();
    // Each word marks the entries it is found in: in the entry's own line, or in its city's
    // names (a reading, a city without its district). An entry must be marked by every word.
    QList<int> marks(d.entryCount, 0);
    for (qsizetype w = 0; w < wanted.size(); ++w) {
        const QByteArray& word = wanted[w];
        const auto mark = [&](quint32 entry) {
            if (marks[entry] == w)
                marks[entry] = int(w + 1);
        };
        // A word in a city's names marks every entry of that city, so "千代田区" finds entries whose
        // own line may hold only the place key.
        for (quint32 c = 0; c < d.cityCount; ++c)
            if (index.cityNames[c].contains(word))
                for (const quint32 entry : index.cityEntries[c])
                    mark(entry);
        const QByteArrayMatcher matcher(word);
        // Each occurrence in the block is visited, stepping one byte past each hit so that
        // overlapping hits are not missed.
        for (qsizetype at = matcher.indexIn(index.lines); at >= 0; at = matcher.indexIn(index.lines, at + 1)) {
            // upper_bound finds the first line starting after the hit; the one before it holds the
            // hit. Because lineStarts[0] is 0, there is always such a line.
            const auto line = std::upper_bound(index.lineStarts.cbegin(), index.lineStarts.cend(), quint32(at)) - 1;
            mark(quint32(line - index.lineStarts.cbegin()));
        }
    }
    // Entries are tested in index order, so results come in code order.
    for (quint32 i = 0; i < d.entryCount && (limit < 0 || found.size() < limit); ++i)
        if (marks[i] == wanted.size())
            found << d.entryAt(d.entry(i));
    return found;
}

QList<PostcodeEntry> PostcodeTable::matchAddress(const QString& address, qsizetype limit) const {
    // The address is keyed as the table's keys are, so byte comparison stands in for comparing
    // names.
    const QByteArray key = AddressKey(address).toUtf8();
    const Data& d = *data_;
    const Data::SearchIndex& index = d.searchIndex();
    qsizetype longest = 0;
    QList<quint32> rows;
    // The cities the address begins with, in any of the ways it may be written; then the
    // entries of those cities whose place follows.
    for (quint32 c = 0; c < d.cityCount; ++c) {
        const char* city = d.cities + qsizetype(c) * CityBytes;
        const QByteArrayView prefecture = d.view(Get32(d.prefectureOf(city) + 4));
        const QByteArrayView cityKey = d.view(Get32(city + 6));
        const QByteArrayView shortCity = d.cityKeysWithoutDistrict[c];
        // Each city is tried four ways: its full key or its key without district, each with and
        // without the prefecture in front.
        for (const QByteArrayView name : {cityKey, shortCity}) {
            for (const bool withPrefecture : {true, false}) {
                const qsizetype head = (withPrefecture ? prefecture.size() : 0) + name.size();
                // A head is skipped when its name is empty, when it is longer than the address, or
                // when the prefecture or name does not match at its place.
                if (name.isEmpty() || head > key.size() || (withPrefecture && !key.startsWith(prefecture)) ||
                    QByteArrayView(key).sliced(withPrefecture ? prefecture.size() : 0, name.size()) != name)
                    continue;
                // An entry's place key must begin the rest; an empty place, a city-wide code,
                // matches any rest at the length of the head alone.
                const QByteArrayView rest = QByteArrayView(key).sliced(head);
                for (const quint32 entry : index.cityEntries[c]) {
                    const QByteArrayView place = d.view(Get32(d.entry(entry) + 18));
                    if (!rest.startsWith(place))
                        continue;
                    // The longest match over all cities wins: with rest "丸の内２丁目", places "" and
                    // "丸の内" both match, and the "丸の内" entry replaces the city-wide one because its
                    // length is greater.
                    const qsizetype length = head + place.size();
                    if (length < longest)
                        continue;
                    if (length > longest) {
                        longest = length;
                        rows.clear();
                    }
                    // One entry can match under several heads, with and without the prefecture,
                    // and is kept once.
                    if (!rows.contains(entry))
                        rows << entry;
                }
            }
        }
    }
    // Entry indexes follow the codes, so sorting them puts the results in code order.
    std::sort(rows.begin(), rows.end());
    const auto isBusiness = [&](quint32 entry) { return Get32(d.entry(entry) + 14) != 0; };
    const bool anyArea = std::any_of(rows.cbegin(), rows.cend(), [&](quint32 entry) { return !isBusiness(entry); });
    QList<PostcodeEntry> found;
    for (const quint32 entry : rows) {
        // Areas come first: a business at the same address is dropped when some area entry
        // matched.
        if (anyArea && isBusiness(entry))
            continue; // a business of the same address, when the area has its own code
        if (limit >= 0 && found.size() >= limit)
            break;
        found << d.entryAt(d.entry(entry));
    }
    return found;
}

} // namespace sorano
