/*
 * Builds the compact table file from rows. Rows are sorted by code; each distinct string is stored
 * once in a shared text block; prefectures and cities become numbered records in the order they
 * first appear, and entries refer to them by index. The body is the five counts, then the
 * prefecture and city records, the entries and the text, compressed behind the magic and version.
 */
#include "postal/PostcodeTableFile.h"

#include "postal/AddressKey.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace sorano {
namespace {

class Packer {
public:
    // A string already stored returns its first offset, so repeated towns, cities and keys cost
    // their bytes once.
    quint32 text(const QString& value) {
        const auto found = offsets_.constFind(value);
        if (found != offsets_.cend())
            return *found;
        const auto offset = quint32(text_.size());
        text_ += value.toUtf8();
        text_ += '\0';
        offsets_.insert(value, offset);
        return offset;
    }
    const QByteArray& textBytes() const { return text_; }

private:
    QByteArray text_;
    QHash<QString, quint32> offsets_;
};

void Put16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QByteArray PackPostcodeTable(QList<PostcodeRow> rows, const QString& dataDate) {
    // Seven-digit strings compare as their numbers do; a stable sort keeps the source order among
    // rows of one code.
    std::stable_sort(rows.begin(), rows.end(), [](const PostcodeRow& a, const PostcodeRow& b) {
        return a.code < b.code;
    });
    Packer texts;
    // Stored first so that offset 0 is the empty string, which the reader takes to mean "no
    // business".
    texts.text(QString()); // offset 0: the empty string
    QList<const PostcodeRow*> prefectures;
    QList<const PostcodeRow*> cities;
    QHash<QString, quint16> prefectureIndex;
    QHash<QString, quint16> cityIndex;
    QByteArray entries;
    for (const PostcodeRow& row : rows) {
        if (!prefectureIndex.contains(row.prefecture)) {
            prefectureIndex.insert(row.prefecture, quint16(prefectures.size()));
            // Pointers into `rows` stay valid because this by-value copy is not changed after
            // sorting.
            prefectures << &row;
        }
        // The city is keyed together with its prefecture, so two prefectures' cities of the same
        // name get records of their own.
        const QString cityName = row.prefecture + u'\n' + row.city;
        if (!cityIndex.contains(cityName)) {
            cityIndex.insert(cityName, quint16(cities.size()));
            cities << &row;
        }
        Put32(entries, row.code.toUInt());
        Put16(entries, cityIndex.value(cityName));
        Put32(entries, texts.text(row.town));
        Put32(entries, texts.text(row.street));
        Put32(entries, texts.text(row.business));
        // The place key joins town and street, so matchAddress can match a business's street
        // address as well as a town.
        Put32(entries, texts.text(AddressKey(row.town + row.street)));
        Put32(entries, texts.text(AddressKey(row.townReading)));
    }
    QByteArray tables;
    for (const PostcodeRow* row : prefectures) {
        Put32(tables, texts.text(row->prefecture));
        Put32(tables, texts.text(AddressKey(row->prefecture)));
        Put32(tables, texts.text(AddressKey(row->prefectureReading)));
    }
    for (const PostcodeRow* row : cities) {
        Put16(tables, prefectureIndex.value(row->prefecture));
        Put32(tables, texts.text(row->city));
        Put32(tables, texts.text(AddressKey(row->city)));
        Put32(tables, texts.text(AddressKey(row->cityReading)));
    }
    // An empty date gets offset 0, so dataDate reads empty.
    const quint32 date = texts.text(dataDate);
    QByteArray body;
    // The order of these five numbers is the order in which fromBytes reads them.
    for (const quint32 count : {quint32(prefectures.size()), quint32(cities.size()), quint32(rows.size()),
                                quint32(texts.textBytes().size()), date})
        Put32(body, count);
    body += tables + entries + texts.textBytes();

    QByteArray file(PostcodeFileMagic, sizeof PostcodeFileMagic);
    Put32(file, PostcodeFileVersion);
    // qCompress puts the body's size in front, which fromBytes checks before inflating.
    file += qCompress(body, 9);
    return file;
}

} // namespace sorano
