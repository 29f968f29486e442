#pragma once

#include "storage/SqliteFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace sorano {

class PrintSettings;
class PrintSurface;
class SlipRecord;

// One printed slip as the journal keeps it (its copies counted, not repeated).
struct JournalEntry {
    qint64 id = 0;
    QDateTime printedAt;
    QString source; // "window", "batch" or "group"
    QString runId;  // one per print command or group run
    int memberIndex = 0; // the member's place in a group run, counted from 1; 0 otherwise
    QString groupFolder; // the group folder of a group run
    QString printer;
    QString paper;
    QString kind;
    int copies = 1;
    QString recipientPostal;
    QString recipientName;
    QString recipientAddress; // the address lines joined by one blank
    QString recipientPhone;
    QString senderName;
    QString items;
    int jobId = 0;
    // "sent", "held" (waiting in the queue), "failed", or "sending" while its job goes to the
    // spooler: a row left "sending" belongs to a run that ended before the spooler answered.
    QString status;
    QByteArray slip; // the whole slip file as it would be saved, in code page 932
    QString marks;   // the marks the slip file has no line for (see SlipMarksText)
};

// The status words of the journal, in the user's words: 送信済み, 保留, 失敗, 未確認.
QString StatusCaption(const QString& status);
// The source words: 窓, 一括, 連続.
QString SourceCaption(const QString& source);

// The status of a document that `surface` ended: "sent", "held" when its job waits in the
// queue (a paused printer, a held job), or "failed".
QString DeliveryStatus(bool delivered, const PrintSurface& surface);

// The entry for the slip as it stands, printed `copies` times on `printer`: everything that
// decides the printed page is in its slip file and marks.
JournalEntry JournalEntryFor(const SlipRecord& record, const PrintSettings& settings,
                             const QString& source, const QString& printer);

// What the history looks for: rows holding every word (in the recipient's name, postal code,
// address or telephone, compared as SearchKey compares), printed within [from, to].
struct JournalFilter {
    QString words;
    QDate from;
    QDate to;
};

// The print journal: "journal.sqlite" in the data folder, a table `printed` with a row per
// printed slip (WAL, schema version in user_version). Opened at first use; a journal that
// cannot be opened or written leaves the reason in error() and never stops printing.
class PrintJournal {
public:
    explicit PrintJournal(QString path);

    const QString& path() const { return path_; }
    // A fresh run id: the time and a random part.
    static QString NewRunId();
    // The steps of the journal file's schema, for those who read the file beside it.
    static const SqlStore::SchemaSteps& FileSchema();

    bool record(JournalEntry& entry);
    // Writes the entry as "sending", before its job goes to the spooler.
    bool begin(JournalEntry& entry);
    // Writes the status and job id that the spooler gave a row begun as "sending" (a row that
    // could not be begun is recorded whole).
    bool settle(JournalEntry& entry);

    // Newest first: the rows that `filter` finds, at most `limit` of them (all when negative)
    // after skipping `offset`. The rows come without their slip files. Nothing, with error()
    // set, when the journal cannot be read.
    std::optional<QList<JournalEntry>> find(const JournalFilter& filter, int limit = -1,
                                            int offset = 0);
    // How many rows `filter` finds; nothing when the journal cannot be read.
    std::optional<int> count(const JournalFilter& filter);
    // find() with the words only, as a list that is empty when the journal cannot be read.
    QList<JournalEntry> search(const QString& words, const QDate& from = {}, const QDate& to = {},
                               int limit = 1000);

    // Where the last run of the group folder stands: the member last sent, and whether that
    // run was left unfinished (its last member stands before `members`, did not go out, or
    // went to the spooler without an answer: `unsure` then names it).
    struct RunState {
        QString runId;
        int lastSent = 0; // the member index last sent
        int unsure = 0;   // a member that may or may not have reached the spooler, or 0
        bool finished = true;
    };
    std::optional<RunState> lastGroupRun(const QString& groupFolder, int members);
    // The slip file and marks of row `id`; find() leaves them out of the rows it gives.
    std::optional<JournalEntry> printed(qint64 id);
    QByteArray slipOf(qint64 id);

    QString error() const { return error_; }

private:
    bool open();
    bool fillSearchTexts();

    QString path_;
    SqliteFile file_;
    bool opened_ = false;
    QString error_;
};

// The rows of one print run as its jobs go. Where every document is a job of its own on a
// printer's queue, a slip's row is written as "sending" just before its job goes and settled
// once the spooler answers, so a run that is killed leaves the rows of the jobs it sent and at
// most one that it cannot vouch for. Where the run is one document (a PDF file), its rows are
// written once the document has ended. Every row carries the run's id.
class JournalRun {
public:
    // `journal` may be null (no journal kept); `failed` hears of the first row that cannot
    // be written.
    JournalRun(PrintJournal* journal, const PrintSurface& surface,
               std::function<void(const PrintJournal&)> failed);

    const QString& runId() const { return runId_; }
    // Whether the run keeps rows: the callers make no rows when it does not.
    bool keeps() const { return journal_ != nullptr; }
    // The slip `key` (a member's place, or a file's) is about to be sent.
    void sending(int key, JournalEntry entry);
    // The spooler answered for slip `key`, or the one document ended.
    void sent(int key, bool delivered);
    // sent() for every slip still waiting for its answer.
    void allSent(bool delivered);

private:
    void write(bool ok);

    PrintJournal* journal_;
    const PrintSurface& surface_;
    std::function<void(const PrintJournal&)> failed_;
    QString runId_ = PrintJournal::NewRunId();
    QHash<int, JournalEntry> waiting_;
    QList<int> order_;
    bool failureTold_ = false;
};

} // namespace sorano
