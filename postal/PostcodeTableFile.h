#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace sorano {

// The compact postal-code file, as the build writes it and PostcodeTable reads it. All
// numbers little-endian; the body after the 8-byte head is zlib-compressed (qCompress):
//
//   head   "SPCT" u32 version
//   body   u32 counts: prefectures, cities, entries, buildings, text bytes
//          prefectures: u32 name offset
//          cities:      u16 prefecture index, u32 name offset
//          entries:     u32 code, u16 city index, u32 town offset     (sorted by code)
//          buildings:   u32 first five digits, u16 city index, u32 town offset (sorted)
//          text:        UTF-8 names, each closed by a NUL
inline constexpr char PostcodeFileMagic[4] = {'S', 'P', 'C', 'T'};
inline constexpr quint32 PostcodeFileVersion = 1;

// One row of the table before it is packed: a seven-digit code, or the first five digits of
// a large building's codes, with its address parts.
struct PostcodeRow {
    QString code;
    QString prefecture;
    QString city;
    QString town;
};

// Packs rows into the compact file. Rows of five digits become buildings.
QByteArray PackPostcodeTable(QList<PostcodeRow> rows);

} // namespace sorano
