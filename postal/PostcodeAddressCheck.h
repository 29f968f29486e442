#pragma once

#include "core/SlipChecks.h"

#include <QList>
#include <QString>

namespace sorano {

struct PostcodeEntry;

class PostcodeTable;
class SlipRecord;

// The postal codes of a slip held against the national table: a seven-digit code that the
// table does not know, or a recipient's first address line that begins with neither the
// prefecture and city of the code nor the city alone, is a problem. Codes that are not seven
// digits are left to the slip's own checks.
QList<SlipProblem> CheckPostcodes(const SlipRecord& record, const PostcodeTable& table);

// The same with the table installed in `programFolder`, when there is one (nothing to check
// without it). The table is read once and read again only when its file changes.
QList<SlipProblem> CheckPostcodes(const SlipRecord& record, const QString& programFolder);

// Whether an address line begins with the code's city, as people write it: with or without
// the prefecture, with or without the district (郡), in either width and spelling.
bool BeginsWithCity(const QString& line, const PostcodeEntry& entry);

// The file of the table in the program folder.
QString PostcodeTablePath(const QString& programFolder);

} // namespace sorano
