#pragma once

#include "core/Cp932Text.h"

#include <QString>
#include <QStringList>

namespace sorano {

class PrintSettings;
class SlipRecord;
struct SlipWorkspace;

// Slip files: the slip library's files and the state file share one format of 111 lines in
// code page 932, each ended by CR LF, the meaning of a line given by its place.

// Writes the slip and the settings to `path`, replacing the file in one step: a save that
// fails leaves the earlier file whole and says why.
WriteResult SaveSlipFile(const QString& path, const SlipRecord& record,
                         const PrintSettings& settings);

// The 111 lines that SaveSlipFile writes.
QStringList SlipFileLines(const SlipRecord& record, const PrintSettings& settings);

enum class SlipFileLoad { Loaded, Missing, Unreadable };

// What a load restores. StateFile: the sender block, the lasting codes and names, the gift
// table and the slip kind. Library: every field, but not the kind. WholeSlip: every field and
// the kind, for printing a file as it stands.
enum class SlipFileMode { StateFile, Library, WholeSlip };

// Reads a slip file into the slip and the settings. The state file (the path equal to the
// workspace's state file) restores the sender block and the lasting fields and the slip kind;
// any other file restores every field and keeps the kind. Option buttons are only ever
// selected, never cleared, and not at all when the program folder holds "optionoff.txt".
// Lines that a short file lacks leave their controls unchanged; nothing in a file stops the
// reader. A missing or unreadable file is reported in a message box and changes nothing.
SlipFileLoad LoadSlipFile(const QString& path, SlipWorkspace& workspace);
SlipFileLoad LoadSlipFile(const QString& path, SlipWorkspace& workspace, SlipFileMode mode);

// The printer that the slip file at `path` names; empty when it names none or cannot be read.
QString PrinterNamedInSlipFile(const QString& path);

// The number line form of a box's number: a blank or minus sign, the digits with no 0 before
// the point, and a blank behind (" 5 ", "-2.5 ", " .5 ").
QString SlipFileNumberLine(const QString& boxText);

} // namespace sorano
