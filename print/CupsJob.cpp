/*
 * Submits a PDF file to a CUPS queue through the CUPS C API and turns the outcome into messages
 * for the user. SubmitPdfJob opens the file, creates a job (with a media option if one is given),
 * streams the file in 64 KiB chunks and finishes the document. On a failed step it reads CUPS's
 * last error and cancels the job. Once the document is accepted, it asks the scheduler once for
 * the job's state, reporting stopped, cancelled or aborted jobs as failures and held jobs, or jobs
 * on a stopped queue, as waiting. LastFailure and LastDetail read CUPS's last-error state, so they
 * must run right after the call whose failure they describe.
 */
#include "print/CupsJob.h"

#include <QFile>

#include <cups/cups.h>

namespace sorano {

namespace {

// The spooler's last error in the user's words.
QString LastFailure() {
    // Not-found and not-accepting statuses get their own messages. Service-unavailable and
    // internal errors read as no connection to CUPS, the three permission statuses as lacking
    // rights, and anything else as a generic refusal.
    const ipp_status_t status = cupsLastError();
    QString what;
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        what = QStringLiteral("プリンタが印刷を受け付けていません。");
        break;
    case IPP_STATUS_ERROR_NOT_FOUND:
        what = QStringLiteral("プリンタが見つかりません。");
        break;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        what = QStringLiteral("印刷サービス（CUPS）に接続できません。");
        break;
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
        what = QStringLiteral("このプリンタで印刷する権限がありません。");
        break;
    default:
        what = QStringLiteral("印刷サービスが印刷を受け付けませんでした。");
        break;
    }
    return what;
}

QString LastDetail() {
    // The scheduler's own wording, shown as the detail beside the user message.
    return QString::fromUtf8(cupsLastErrorString());
}

struct JobState {
    // Pending is the default. If the request fails or the reply lacks job-state, the job is
    // treated as pending and no failure is reported.
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString message;
};

JobState ReadJobState(int jobId) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    // The job is addressed by number on the local scheduler, and cupsUser supplies the requesting
    // user name.
    const QByteArray uri = QByteArray("ipp://localhost/jobs/") + QByteArray::number(jobId);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    static const char* const wanted[] = {"job-state", "job-state-message", "job-state-reasons"};
    // The count 3 must match the entries in wanted.
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3,
                  nullptr, wanted);
    JobState job;
    // cupsDoRequest frees the request itself, and only the response needs ippDelete.
    if (ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
        if (ipp_attribute_t* state = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
            job.state = static_cast<ipp_jstate_t>(ippGetInteger(state, 0));
        }
        if (ipp_attribute_t* message =
                ippFindAttribute(response, "job-state-message", IPP_TAG_TEXT))
            job.message = QString::fromUtf8(ippGetString(message, 0, nullptr));
        // The state reasons, of which only the first keyword is read, are used only when the job
        // gave no message text.
        if (ipp_attribute_t* reasons =
                ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD);
            reasons && job.message.isEmpty())
            job.message = QString::fromUtf8(ippGetString(reasons, 0, nullptr));
        ippDelete(response);
    }
    return job;
}

// Whether the queue `printer` is paused (cupsdisable): its jobs wait until it is resumed.
bool PrinterIsPaused(const QByteArray& printer) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    // The queue name is encoded into the URI path, so names with special characters still form a
    // valid printer URI.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/printers/%s", printer.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr,
                  wanted);
    bool paused = false;
    if (ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
        if (ipp_attribute_t* state = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            paused = ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
        ippDelete(response);
    }
    return paused;
}

QString WaitingJob(const JobState& job, const QByteArray& printer) {
    // A held job is reported as waiting whatever the printer's state. The printer is queried only
    // for pending or processing jobs, and an empty string means the job is not waiting.
    if (job.state == IPP_JSTATE_HELD)
        return QStringLiteral("印刷ジョブが保留されています。保留を解除すると印刷されます。");
    if ((job.state == IPP_JSTATE_PENDING || job.state == IPP_JSTATE_PROCESSING) && PrinterIsPaused(printer))
        return QStringLiteral("プリンタが一時停止しています。印刷ジョブは再開を待っています。");
    return {};
}

// Returns empty for every other state, including pending and completed, which the caller reads as
// not stopped.
QString StoppedJob(const JobState& job) {
    QString what;
    switch (job.state) {
    case IPP_JSTATE_STOPPED:
        what = QStringLiteral("印刷ジョブが止まりました。");
        break;
    case IPP_JSTATE_CANCELED:
        what = QStringLiteral("印刷ジョブが取り消されました。");
        break;
    case IPP_JSTATE_ABORTED:
        what = QStringLiteral("印刷ジョブが中断されました。");
        break;
    default:
        return {};
    }
    return what;
}

} // namespace

SpoolResult SubmitPdfJob(const QString& printer, const QString& pdfPath, const QString& title,
                         const QString& media) {
    QFile pdf(pdfPath);
    // No job is created; jobId stays 0 and Qt's error string becomes the detail.
    if (!pdf.open(QIODevice::ReadOnly))
        return {0, QStringLiteral("印刷データを読み込めません。"), pdf.errorString(), {}};
    const QByteArray queue = printer.toLocal8Bit();
    const QByteArray name = title.toUtf8();
    cups_option_t* options = nullptr;
    int optionCount = 0;
    // Without a media option, the queue's own default paper applies.
    if (!media.isEmpty())
        optionCount = cupsAddOption("media", media.toUtf8().constData(), optionCount, &options);

    SpoolResult result;
    result.jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), name.constData(),
                                 optionCount, options);
    // The options are freed as soon as the job exists; a job id of 0 or less means CUPS refused to
    // create it.
    cupsFreeOptions(optionCount, options);
    if (result.jobId <= 0)
        return {0, LastFailure(), LastDetail(), {}};
    // The file is sent as one PDF document marked as the last one. Continue is the status that
    // means CUPS is ready for data, and an empty chunk (a read error) stops the loop.
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), result.jobId,
                                  name.constData(), CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    while (sent && !pdf.atEnd()) {
        const QByteArray chunk = pdf.read(64 * 1024);
        sent = !chunk.isEmpty() &&
               cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), size_t(chunk.size())) ==
                   HTTP_STATUS_CONTINUE;
    }
    // The document is finished even after a send failure so the request is closed. Any status past
    // the last successful one counts as a failure.
    const ipp_status_t finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData());
    if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        // The error is read before cupsCancelJob2, whose own status would otherwise replace it.
        result.failure = LastFailure();
        result.detail = LastDetail();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), result.jobId, 0);
        return result;
    }
    // A job that is no longer listed went through and was cleared from the history.
    const JobState job = ReadJobState(result.jobId);
    // A stopped job keeps its non-zero jobId but is not accepted, because failure is set; the
    // scheduler's message becomes the detail.
    result.failure = StoppedJob(job);
    if (!result.failure.isEmpty())
        result.detail = job.message;
    else
        result.waiting = WaitingJob(job, queue);
    return result;
}

} // namespace sorano
