#pragma once

#include <QString>
#include <QStringList>

namespace sorano {

class Dialogs;
class Launcher;
class SlipRecord;

// The recipient's name as the export file name holds it: "-" when empty; all full-width when
// it holds any of \ / : , ; * ? < > | or a double quote; then "\" as "￥" and "，" as "、".
QString CleanRecipientName(const QString& name);

// The export file's name: the reception date, the tracking number in half-width characters
// and the cleaned recipient name, with ".txt". Characters that a file name cannot hold in the
// date and the tracking number take their full-width forms, so the name never leaves the
// desktop folder.
QString ExportFileName(const SlipRecord& record, const QString& trackingNumber);

// The lines of the export file for the slip; "---" stands for no tracking number.
QStringList ExportLines(const SlipRecord& record, const QString& trackingNumber);

enum class ExportOutcome { Written, Declined, Failed };

// Writes the slip as a text file on the desktop after asking for a tracking number and a
// confirmation, then opens it with the user's text handler. Full-width commas in the third
// recipient address line become half-width on the way, and stay so. A desktop folder that is
// missing or a file that cannot be written is reported; no file is left half-written.
ExportOutcome ExportSlipText(SlipRecord& record, Dialogs& dialogs, Launcher& launcher,
                             const QString& desktopFolder);

} // namespace sorano
