#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include "core/WriteResult.h"

#include <optional>

namespace sorano {

// Every file and message of the program is text in Windows code page 932 (the Windows
// flavour of Shift_JIS, with the NEC and IBM extensions), lines ended by CR LF.

// Decodes code page 932 bytes. A byte or byte pair that has no character is read as "・", so
// a damaged file is read on rather than lost.
QString DecodeCp932(QByteArrayView bytes);

// Decodes code page 932 bytes, or nothing when any byte or pair has no character: for telling
// whether outside text is code page 932 at all.
std::optional<QString> DecodeCp932Strictly(QByteArrayView bytes);

// Encodes text in code page 932, or nothing when a character has no code there: text is
// never silently replaced on its way to a file.
std::optional<QByteArray> EncodeCp932(QStringView text);

// Whether every character of `text` can be stored in code page 932.
bool IsCp932Storable(QStringView text);

// The first character of `text` that code page 932 cannot store, or an empty string.
QString FirstUnstorableCharacter(QStringView text);

// Text with the well-known look-alikes that code page 932 lacks put as its own twins: the
// minus sign a Mac types (U+2212) as －, 〜 (U+301C) as ～, — (U+2014) as ―, ‖ as ∥, ¢ £ ¬
// as their full-width forms, and the other hyphens and dashes as ‐. Text from outside (order
// files, received slips, a paste) goes through this first, so it prints as it was meant.
QString WithCp932Twins(QString text);

// Every character of `text` that code page 932 cannot hold, once each, in order.
QStringList UnstorableCharacters(QStringView text);

// A character named for the user: 「𠮷」（U+20BB7）.
QString CharacterWithCodePoint(const QString& character);

// `value` as one line: each control character (CR, LF, tab, …) becomes a blank, so that no
// value can move the lines after it.
QString OneLine(const QString& value);

// Writes `lines` to `path` in code page 932 with CR LF after every line; a CR or another
// control character inside a line becomes a blank (a lone LF, part of its line for every
// reader of the family, stays). The file is replaced
// in one step: when anything fails (a character with no code, an unwritable folder, a full
// disk) the file that was there before stays whole.
WriteResult WriteCp932Lines(const QString& path, const QStringList& lines);

// The bytes that WriteCp932Lines writes for `lines`; nothing, with the reason in `error`,
// when a line holds a character the code page lacks.
std::optional<QByteArray> Cp932LinesBytes(const QStringList& lines, QString& error);

} // namespace sorano
