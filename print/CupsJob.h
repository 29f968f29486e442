#pragma once

#include <QString>

namespace sorano {

// What became of a document handed to the spooler: the job's number when CUPS took it, else
// why not, in the user's words, and the spooler's own words as a detail.
struct SpoolResult {
    int jobId = 0;
    QString failure;
    QString detail;
    // When CUPS took the job but keeps it waiting (the printer is paused, the job is held):
    // why, in the user's words. The job prints once the printer or the job is released.
    QString waiting;

    bool accepted() const { return failure.isEmpty(); }
};

// Hands the PDF file `pdfPath` to the CUPS queue `printer` as one job on paper `media` (a PPD
// paper name or "Custom.WxHmm"), then makes sure that the job exists and was not stopped,
// cancelled or aborted straight away, and tells whether it waits in the queue.
SpoolResult SubmitPdfJob(const QString& printer, const QString& pdfPath, const QString& title,
                         const QString& media);

} // namespace sorano
