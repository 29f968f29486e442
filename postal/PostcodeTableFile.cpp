#include "postal/PostcodeTableFile.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>

namespace sorano {
namespace {

class Packer {
public:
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

QByteArray PackPostcodeTable(QList<PostcodeRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const PostcodeRow& a, const PostcodeRow& b) {
        return a.code < b.code;
    });
    Packer texts;
    QStringList prefectures;
    QList<QPair<QString, QString>> cities; // prefecture, city
    QHash<QString, quint16> prefectureIndex;
    QHash<QString, quint16> cityIndex;
    QByteArray entries;
    QByteArray buildings;
    quint32 entryCount = 0;
    quint32 buildingCount = 0;
    for (const PostcodeRow& row : rows) {
        if (!prefectureIndex.contains(row.prefecture)) {
            prefectureIndex.insert(row.prefecture, quint16(prefectures.size()));
            prefectures << row.prefecture;
        }
        const QString cityKey = row.prefecture + u'\n' + row.city;
        if (!cityIndex.contains(cityKey)) {
            cityIndex.insert(cityKey, quint16(cities.size()));
            cities.append({row.prefecture, row.city});
        }
        QByteArray& out = row.code.size() == 5 ? buildings : entries;
        Put32(out, row.code.toUInt());
        Put16(out, cityIndex.value(cityKey));
        Put32(out, texts.text(row.town));
        ++(row.code.size() == 5 ? buildingCount : entryCount);
    }
    QByteArray body;
    for (quint32 count : {quint32(prefectures.size()), quint32(cities.size()), entryCount,
                          buildingCount})
        Put32(body, count);
    QByteArray tables;
    for (const QString& prefecture : prefectures)
        Put32(tables, texts.text(prefecture));
    for (const auto& [prefecture, city] : cities) {
        Put16(tables, prefectureIndex.value(prefecture));
        Put32(tables, texts.text(city));
    }
    Put32(body, quint32(texts.textBytes().size()));
    body += tables + entries + buildings + texts.textBytes();

    QByteArray file(PostcodeFileMagic, sizeof PostcodeFileMagic);
    Put32(file, PostcodeFileVersion);
    file += qCompress(body, 9);
    return file;
}

} // namespace sorano
