#pragma once

#include "core/PrinterCorrections.h"

#include <QString>

class QPrinter;

namespace sorano {

class LabelBuff;
class PrintSettings;
class SlipForm;
class SlipRecord;
struct AddressBookGroup;

// What a preview shows: the slip with its copies, or one slip for every marked member of a
// group, moved by the printer's correction, on the paper of the settings.
struct PreviewContent {
    const SlipRecord& record;
    const PrintSettings& settings;
    PrinterCorrection correction;
    const AddressBookGroup* group = nullptr;
    QString programFolder;
};

// What was drawn: pages, texts, and the texts marked in red because they fall outside every
// box of the form or had to shrink below 6 pt.
struct PreviewReport {
    int pages = 0;
    int texts = 0;
    int marked = 0;
};

// Draws the preview pages onto `printer`: each page the form's picture at its place, then the
// slip's texts and marks by the print code itself, through a surface on that printer. The slip
// in the window is not changed.
PreviewReport PaintSlipPreview(QPrinter& printer, const PreviewContent& content,
                               const LabelBuff& labelBuff, const SlipForm& form);

} // namespace sorano
