#pragma once

#include <QString>

namespace sorano {

class LabelBuff;
class PrintSettings;
class PrintSurface;
class SlipRecord;

// Draws the slip onto the print surface, once for every copy in the copies box (rounded half
// to even), each copy on a page of its own: addresses, dates, goods, amounts or the gift
// table, and the option marks, at their places on the preprinted form of the slip's kind,
// moved by the two print offsets. Texts are fitted with `labelBuff`. The document is left open
// for the caller to end; `programFolder` may hold "name_Center.txt", which centres the names.
void PrintSlip(const SlipRecord& record, const PrintSettings& settings, PrintSurface& surface,
               const LabelBuff& labelBuff, const QString& programFolder);

// The postal-code text that fills the seven boxes: hyphens and long-vowel marks removed,
// blanks appended, cut to seven characters.
QString PostalCodeBoxes(const QString& postalCode);

// `text` with blanks in front up to `width` characters; a longer text stays as it is.
QString PadLeft(const QString& text, int width);

} // namespace sorano
