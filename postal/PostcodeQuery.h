#pragma once

#include "postal/PostcodeEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace sorano {

class PostcodeTable;

// What the user typed into the search, read as a postal code when it is one: full-width
// digits become half-width, and "〒", hyphens and blanks are passed over. Empty when the text
// holds anything else.
QString PostcodeDigits(const QString& typed);

// The address words of a typed search: split at blanks (half- or full-width).
QStringList AddressWords(const QString& typed);

// The search of the postal-code window and command line: 3 to 7 digits list the codes that
// begin so; anything else lists the codes whose address, business or reading holds all of
// its words, or, when none does, the codes of the longest address the text begins with (a
// whole address as written, house number and all).
QList<PostcodeEntry> FindPostcodes(const PostcodeTable& table, const QString& typed,
                                   qsizetype limit = -1);

} // namespace sorano
