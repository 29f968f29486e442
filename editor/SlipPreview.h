#pragma once

#include "core/PrinterCorrections.h"
#include "print/ProofMarks.h"

#include <QString>

#include <optional>

class QPrinter;

namespace sorano {

class LabelBuff;
class PrintSettings;
class SlipRecord;
struct AddressBookGroup;

// What a preview shows: the slip with its copies, or one slip for every marked member of a
// group, on the paper of the settings. The printer's correction is not drawn: the preview
// shows the layout's nominal places, and says that the correction is added when printing.
struct PreviewContent {
    const SlipRecord& record;
    const PrintSettings& settings;
    PrinterCorrection correction;
    const AddressBookGroup* group = nullptr;
    QString programFolder;
};

using PreviewReport = ProofReport;

// Draws the preview pages onto `printer`: each page the form's boxes from the print layout,
// then the slip's texts and marks by the print code itself, the texts that leave their boxes
// framed in red. The slip in the window is not changed.
PreviewReport PaintSlipPreview(QPrinter& printer, const PreviewContent& content, const LabelBuff& labelBuff);

// The same pages as a proof PDF at `path`, written whole or not at all: nothing when it was
// written, else why not.
std::optional<QString> SaveProofPdf(const QString& path, const PreviewContent& content, const LabelBuff& labelBuff,
                                    PreviewReport* report = nullptr);

// What the preview says of the printer's correction: empty when there is none.
QString CorrectionNotice(const PrinterCorrection& correction);

} // namespace sorano
