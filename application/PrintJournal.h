#pragma once

#include "storage/SqliteFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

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
    QString status; // "sent", "held" (waiting in the queue), "failed" or "cancelled"
    QByteArray slip; // the whole slip file as it would be saved, in code page 932
};

// The status of a document that `surface` ended: "sent", "held" when its job waits in the
// queue (a paused printer, a held job), or "failed".
QString DeliveryStatus(bool delivered, const PrintSurface& surface);

// The entry for the slip as it stands, printed `copies` times on `printer`.
JournalEntry JournalEntryFor(const SlipRecord& record, const PrintSettings& settings,
                             const QString& source, const QString& printer);

// The print journal: "journal.sqlite" in the data folder, a table `printed` with a row per
// printed slip (WAL, schema version in user_version). Opened at first use; a journal that
// cannot be opened or written leaves the reason in error() and never stops printing.
class PrintJournal {
public:
    explicit PrintJournal(QString path);

    const QString& path() const { return path_; }
    // A fresh run id: the time and a random part.
    static QString NewRunId();

    bool record(JournalEntry& entry);
    // Newest first: rows whose recipient's name, postal code or address holds `words` (all
    // rows when empty), printed within [from, to] when given; at most `limit`. The rows come
    // without their slip files.
    QList<JournalEntry> search(const QString& words, const QDate& from = {}, const QDate& to = {},
                               int limit = 1000);
    // The members sent in the last run of the group folder, and whether that run was left
    // unfinished: its last member stands before `members` or did not go out.
    struct RunState {
        QString runId;
        int lastSent = 0; // the member index last sent
        bool finished = true;
    };
    std::optional<RunState> lastGroupRun(const QString& groupFolder, int members);
    // The slip file of row `id`; search() leaves it out of the rows it gives.
    QByteArray slipOf(qint64 id);

    QString error() const { return error_; }

private:
    bool open();

    QString path_;
    SqliteFile file_;
    bool opened_ = false;
    QString error_;
};

} // namespace sorano
