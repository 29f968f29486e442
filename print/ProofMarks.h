#pragma once

#include "core/SlipKind.h"
#include "print/FormBoxes.h"

#include <QList>
#include <QPointF>

namespace sorano {

class PrintSettings;
class PrinterSurface;

// What a proof drew: pages, texts, and the texts framed in red because they leave their box
// of the form or had to shrink below 6 pt.
struct ProofReport {
    int pages = 0;
    int texts = 0;
    int marked = 0;
};

// Makes a surface draw proofs: under each page the form's boxes where the print layout puts
// its texts (thin grey lines, with the form's captions), and around each text that leaves its
// box, or shrinks below 6 pt, a red frame. The texts are drawn by the print code itself at
// their nominal places: a proof shows the layout, not a printer's correction.
class ProofMarks {
public:
    explicit ProofMarks(PrinterSurface& surface);
    ProofMarks(const ProofMarks&) = delete;
    ProofMarks& operator=(const ProofMarks&) = delete;

    // The form of the slips drawn from now on, with its origin as `settings` place it. Set
    // before the page of such a slip opens.
    void setForm(SlipKind kind, const PrintSettings& settings);
    const ProofReport& report() const { return report_; }

private:
    QList<FormBox> boxes_;
    QPointF originMm_;
    ProofReport report_;
};

} // namespace sorano
