#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace sorano {

// The compact postal-code file, as the build writes it and PostcodeTable reads it. All
// numbers little-endian; the body after the 8-byte head is zlib-compressed (qCompress):
//
//   head   "SPCT" u32 version
//   body   u32: prefectures, cities, entries, text bytes, offset of the data's date
//          prefectures: u32 name, u32 key, u32 reading key
//          cities:      u16 prefecture index, u32 name, u32 key, u32 reading key
//          entries:     u32 code, u16 city index, u32 town, u32 street, u32 business,
//                       u32 place key (town and street), u32 reading key (sorted by code)
//          text:        UTF-8 strings, each closed by a NUL
//
// Keys are the names as AddressKey makes them, so that a search compares without normalising
// the table (the businesses' names, fewer, are keyed when the first search needs them); every
// code of the source is listed, each building floor's and each business's included.
inline constexpr char PostcodeFileMagic[4] = {'S', 'P', 'C', 'T'};
inline constexpr quint32 PostcodeFileVersion = 2;

// One row of the table before it is packed: a seven-digit code with its address parts and
// their readings (katakana, either width).
struct PostcodeRow {
    QString code;
    QString prefecture;
    QString city;
    QString town;
    QString street;   // a business's street address
    QString business; // a business's name
    QString prefectureReading;
    QString cityReading;
    QString townReading;
};

// Packs rows into the compact file; `dataDate` ("2025-09-30") says how current the data is.
QByteArray PackPostcodeTable(QList<PostcodeRow> rows, const QString& dataDate = {});

} // namespace sorano
