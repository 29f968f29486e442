/*
 * Keeps every print job as a row of one SQLite table. The table is opened on first use and brought
 * up to the latest schema by SqlStore's ordered steps. A JournalRun ties the jobs of one run
 * together. On spooling surfaces it writes each row as "sending" before the job goes out, settles
 * it with the job id and its final status, and shares the rows when the run ends. Searches compare
 * words with a search_text column kept beside each row and leave out the slip; printed() fetches
 * one whole row. lastGroupRun reads the newest group row to tell where an interrupted run stopped.
 */
#include "application/PrintJournal.h"

#include "application/JournalShare.h"

#include "core/Cp932Text.h"
#include "core/PrintSettings.h"
#include "core/SearchText.h"
#include "core/SlipFields.h"
#include "core/SlipMarks.h"
#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "print/PrintSurface.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace sorano {

namespace {

// Each inner list is one schema step, applied in order. The later steps alter the table and
// indexes made by the earlier ones, so the steps depend on their order.
const SqlStore::SchemaSteps Schema = {
    {QStringLiteral("CREATE TABLE IF NOT EXISTS printed ("
                    "id INTEGER PRIMARY KEY, printed_at TEXT NOT NULL, source TEXT NOT NULL, "
                    "run_id TEXT NOT NULL, member_index INTEGER NOT NULL DEFAULT 0, "
                    "group_folder TEXT NOT NULL DEFAULT '', printer TEXT, paper TEXT, kind TEXT, "
                    "copies INTEGER, recipient_postal TEXT, recipient_name TEXT, "
                    "recipient_address TEXT, recipient_phone TEXT, sender_name TEXT, items TEXT, "
                    "job_id INTEGER, status TEXT NOT NULL, slip BLOB)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS printed_at_index ON printed(printed_at)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS recipient_name_index ON printed(recipient_name)")},
    {QStringLiteral("CREATE INDEX IF NOT EXISTS printed_search ON printed(printed_at, recipient_name, "
                    "recipient_postal, recipient_address)")},
    // The marks that the slip file has no line for, and the text that searches compare
    // (filled in for older rows when the journal opens). The history's searches read an index
    // that holds that text, newest first, instead of every row with its slip.
    {QStringLiteral("ALTER TABLE printed ADD COLUMN marks TEXT NOT NULL DEFAULT ''"),
     QStringLiteral("ALTER TABLE printed ADD COLUMN search_text TEXT"),
     QStringLiteral("DROP INDEX IF EXISTS printed_search"),
     QStringLiteral("CREATE INDEX printed_lookup ON printed(printed_at, search_text)"),
     QStringLiteral("CREATE INDEX printed_group_run ON printed(group_folder, id)")},
    // The status each row last had on the shop's shared server (NULL: not sent yet).
    {QStringLiteral("ALTER TABLE printed ADD COLUMN shared_status TEXT")},
};

// The columns of a row, in JournalEntry's order after its id.
const QStringList Columns = {
    QStringLiteral("printed_at"),       QStringLiteral("source"),
    QStringLiteral("run_id"),           QStringLiteral("member_index"),
    QStringLiteral("group_folder"),     QStringLiteral("printer"),
    QStringLiteral("paper"),            QStringLiteral("kind"),
    QStringLiteral("copies"),           QStringLiteral("recipient_postal"),
    QStringLiteral("recipient_name"),   QStringLiteral("recipient_address"),
    QStringLiteral("recipient_phone"),  QStringLiteral("sender_name"),
    QStringLiteral("items"),            QStringLiteral("job_id"),
    QStringLiteral("status"),           QStringLiteral("slip"),
    QStringLiteral("marks")};

// The columns as a select list; without the slip file and marks (NULL in their place) when
// `whole` is false.
QString SelectList(bool whole) {
    QStringList columns = Columns;
    if (!whole) {
        // Slip and marks are the large columns. Putting NULL in their place keeps every column
        // position the same, so EntryFrom reads both lists, and gets an empty slip and empty marks
        // from the short one.
        columns.replace(columns.indexOf(QStringLiteral("slip")), QStringLiteral("NULL"));
        columns.replace(columns.indexOf(QStringLiteral("marks")), QStringLiteral("NULL"));
    }
    // id comes first, where EntryFrom reads it.
    return QStringLiteral("id, ") + columns.join(QStringLiteral(", "));
}

// A text for a column: an empty text, never NULL.
QVariant Text(const QString& text) {
    // A null QString would be bound as SQL NULL. The NOT NULL columns source, run_id, group_folder
    // and status would then refuse the insert.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Reads by position in SelectList's order: id, then Columns. Any change to the order of Columns
// has to be made here as well.
JournalEntry EntryFrom(const QSqlQuery& row) {
    JournalEntry entry;
    int i = 0;
    entry.id = row.value(i++).toLongLong();
    entry.printedAt = QDateTime::fromString(row.value(i++).toString(), Qt::ISODate);
    entry.source = row.value(i++).toString();
    entry.runId = row.value(i++).toString();
    entry.memberIndex = row.value(i++).toInt();
    entry.groupFolder = row.value(i++).toString();
    entry.printer = row.value(i++).toString();
    entry.paper = row.value(i++).toString();
    entry.kind = row.value(i++).toString();
    entry.copies = row.value(i++).toInt();
    entry.recipientPostal = row.value(i++).toString();
    entry.recipientName = row.value(i++).toString();
    entry.recipientAddress = row.value(i++).toString();
    entry.recipientPhone = row.value(i++).toString();
    entry.senderName = row.value(i++).toString();
    entry.items = row.value(i++).toString();
    entry.jobId = row.value(i++).toInt();
    entry.status = row.value(i++).toString();
    entry.slip = row.value(i++).toByteArray();
    entry.marks = row.value(i++).toString();
    return entry;
}

// What the history's words are compared with: the recipient's name, postal code, address and
// telephone, each as SearchKey gives it, apart so that no word is found across two of them.
QString SearchTextOf(const QString& name, const QString& postal, const QString& address,
                     const QString& phone) {
    // The fields go in the order name, postal code, address, telephone. fillSearchTexts passes
    // them in that same order, so old and new rows get the same text.
    return QStringList{SearchKey(name), SearchKey(postal), SearchKey(address), SearchKey(phone)}
        .join(u'\n');
}

// The WHERE clause of `filter` (empty when it finds every row) and its values.
QString WhereClause(const JournalFilter& filter, QVariantList& values) {
    QStringList where;
    // Each word adds one LIKE condition and the conditions are joined with AND, so a row must hold
    // every word somewhere in its search text. The backslash is the escape character for the
    // pattern that LikeAnywhere gives.
    for (const QString& word : SearchWords(filter.words)) {
        where << QStringLiteral("search_text LIKE ? ESCAPE '\\'");
        values << LikeAnywhere(word);
    }
    if (filter.from.isValid()) {
        where << QStringLiteral("printed_at >= ?");
        values << filter.from.toString(Qt::ISODate);
    }
    if (filter.to.isValid()) {
        where << QStringLiteral("printed_at < ?");
        // Dates are compared as ISO text with ISO time stamps. A date's text is a prefix of every
        // stamp on that day and sorts before them, so from is inclusive. The day after `to` is the
        // exclusive end, which keeps all of `to`'s day.
        values << filter.to.addDays(1).toString(Qt::ISODate);
    }
    return where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
}

// This status is written by begin and read back by lastGroupRun as a job that went without an
// answer.
const QString Sending = QStringLiteral("sending");

} // namespace

QString StatusCaption(const QString& status) {
    static const QHash<QString, QString> captions = {
        {QStringLiteral("sent"), QStringLiteral("送信済み")},
        {QStringLiteral("held"), QStringLiteral("保留")},
        {QStringLiteral("failed"), QStringLiteral("失敗")},
        {QStringLiteral("cancelled"), QStringLiteral("取消")},
        {Sending, QStringLiteral("未確認")},
    };
    // An unknown code is shown as its stored text rather than as blank.
    return captions.value(status, status);
}

QString SourceCaption(const QString& source) {
    static const QHash<QString, QString> captions = {
        {QStringLiteral("window"), QStringLiteral("窓")},
        {QStringLiteral("batch"), QStringLiteral("一括")},
        {QStringLiteral("group"), QStringLiteral("連続")},
    };
    return captions.value(source, source);
}

QString DeliveryStatus(bool delivered, const PrintSurface& surface) {
    if (!delivered)
        return QStringLiteral("failed");
    // A delivered job that the queue reports waiting is "held". lastGroupRun counts "held" and
    // "sent" alike as sent.
    return surface.lastJobWaiting().isEmpty() ? QStringLiteral("sent") : QStringLiteral("held");
}

JournalEntry JournalEntryFor(const SlipRecord& record, const PrintSettings& settings,
                             const QString& source, const QString& printer) {
    using namespace SlipField;
    JournalEntry entry;
    entry.source = source;
    entry.printer = printer;
    // trimmed removes the leading space when the paper number is empty, so number "", width "100"
    // and height "200" give "100x200".
    entry.paper = QStringLiteral("%1 %2x%3")
                      .arg(settings.paper(PrintSettings::PaperNumber),
                           settings.paper(PrintSettings::PaperWidth),
                           settings.paper(PrintSettings::PaperHeight))
                      .trimmed();
    entry.kind = SlipKindCaption(record.currentKind());
    // A copy count below 1, or one that is not a number (toInt gives 0), is recorded as 1.
    entry.copies = std::max(1, settings.copies().toInt());
    entry.recipientPostal = record.field(PostalCode(Recipient));
    entry.recipientName = record.field(Name(Recipient));
    QStringList address;
    // Only non-empty address lines are joined, so blank lines leave no doubled spaces.
    for (int line = 0; line < AddressLineCount; ++line) {
        if (!record.field(AddressLine(Recipient, line)).isEmpty())
            address << record.field(AddressLine(Recipient, line));
    }
    entry.recipientAddress = address.join(u' ');
    entry.recipientPhone = record.field(Telephone(Recipient));
    entry.senderName = record.field(Name(Sender));
    QStringList items;
    // Gift slips list the item names of their gift rows; the other kinds list their two item
    // lines.
    if (record.currentKind() == SlipKind::Gift) {
        for (int row = 0; row < GiftRowCount; ++row) {
            if (!record.field(GiftCell(row, ItemName)).isEmpty())
                items << record.field(GiftCell(row, ItemName));
        }
    } else {
        for (int line = 0; line < 2; ++line) {
            if (!record.field(ItemLine(line)).isEmpty())
                items << record.field(ItemLine(line));
        }
    }
    entry.items = items.join(u' ');
    QString text;
    for (const QString& line : SlipFileLines(record, settings))
        text += line + QStringLiteral("\r\n");
    // The slip is stored as its slip-file lines, CR LF each, in code page 932. If the slip holds a
    // character that cannot be encoded, the blob is empty and the row is still written.
    entry.slip = EncodeCp932(text).value_or(QByteArray());
    entry.marks = SlipMarksText(record);
    return entry;
}

const SqlStore::SchemaSteps& PrintJournal::FileSchema() { return Schema; }

PrintJournal::PrintJournal(QString path) : path_(std::move(path)) {}

QString PrintJournal::NewRunId() {
    // The run id is the local time to the millisecond followed by a random number below 2^30 in
    // base 36. Two runs started in the same millisecond therefore still differ in all but rare
    // cases.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'-' +
           QString::number(QRandomGenerator::global()->bounded(1u << 30), 36);
}

bool PrintJournal::open() {
    // Only success is cached. A failed open is tried again on the next call, with error_ saying
    // why it failed last time.
    if (opened_)
        return true;
    if (path_.isEmpty()) {
        error_ = QStringLiteral("印刷履歴の場所がありません。");
        return false;
    }
    // If the search texts cannot be filled, the journal counts as not opened, so no search runs
    // over rows that lack search text.
    if (!file_.open(path_, Schema) || !fillSearchTexts()) {
        error_ = QStringLiteral("印刷履歴を開けません。\n%1\n（%2）").arg(path_, file_.error());
        return false;
    }
    opened_ = true;
    return true;
}

// Rows of an older journal have no search text yet: it is made for them once.
bool PrintJournal::fillSearchTexts() {
    return file_.fillNullColumn(
        QStringLiteral("printed"), QStringLiteral("search_text"),
        QStringLiteral("id, recipient_name, recipient_postal, recipient_address, recipient_phone"),
        [](const QSqlQuery& row) {
            return SearchTextOf(row.value(1).toString(), row.value(2).toString(),
                                row.value(3).toString(), row.value(4).toString());
        });
}

std::optional<JournalEntry> PrintJournal::printed(qint64 id) {
    if (!open())
        return std::nullopt;
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT %1 FROM printed WHERE id = ?").arg(SelectList(true)));
    query.addBindValue(id);
    if (!file_.exec(query)) {
        error_ = QStringLiteral("印刷履歴を読めません。\n%1\n（%2）").arg(path_, file_.error());
        return std::nullopt;
    }
    // An id with no row gives nullopt and leaves error_ as it was.
    if (!query.next())
        return std::nullopt;
    return EntryFrom(query);
}

QByteArray PrintJournal::slipOf(qint64 id) {
    const std::optional<JournalEntry> row = printed(id);
    // An unknown id and a read failure both give an empty QByteArray.
    return row ? row->slip : QByteArray();
}

bool PrintJournal::record(JournalEntry& entry) {
    if (!open())
        return false;
    // The time, like the id below, is written back into the entry, so the caller's copy matches
    // the stored row.
    if (!entry.printedAt.isValid())
        entry.printedAt = QDateTime::currentDateTime();
    QSqlQuery query(file_.database());
    // "?, " once for each of the 19 columns, then one last "?" for search_text: 20 placeholders,
    // bound below in the same order.
    query.prepare(QStringLiteral("INSERT INTO printed (%1, search_text) VALUES (%2?)")
                      .arg(Columns.join(QStringLiteral(", ")),
                           QStringLiteral("?, ").repeated(int(Columns.size()))));
    for (const QVariant& value :
         {QVariant(entry.printedAt.toOffsetFromUtc(entry.printedAt.offsetFromUtc())
                       .toString(Qt::ISODate)),
          Text(entry.source), Text(entry.runId), QVariant(entry.memberIndex),
          Text(entry.groupFolder), Text(entry.printer), Text(entry.paper), Text(entry.kind),
          QVariant(entry.copies), Text(entry.recipientPostal), Text(entry.recipientName),
          Text(entry.recipientAddress), Text(entry.recipientPhone), Text(entry.senderName),
          Text(entry.items), QVariant(entry.jobId), Text(entry.status), QVariant(entry.slip),
          Text(entry.marks),
          QVariant(SearchTextOf(entry.recipientName, entry.recipientPostal,
                                entry.recipientAddress, entry.recipientPhone))})
        query.addBindValue(value);
    if (!file_.exec(query)) {
        error_ = QStringLiteral("印刷履歴に書き込めません。\n%1\n（%2）").arg(path_, file_.error());
        return false;
    }
    // settle uses this id to update this row instead of inserting another.
    entry.id = query.lastInsertId().toLongLong();
    return true;
}

bool PrintJournal::begin(JournalEntry& entry) {
    // The status is overwritten later by settle, together with the job id.
    entry.status = Sending;
    return record(entry);
}

bool PrintJournal::settle(JournalEntry& entry) {
    // An entry that was never begun has id 0. One example is a surface that does not spool jobs,
    // where sending() writes nothing. Such an entry is inserted whole here, with its final status.
    if (entry.id == 0)
        return record(entry);
    if (!open())
        return false;
    QSqlQuery query(file_.database());
    // Only the status and the job id change; begin already wrote every other column.
    query.prepare(QStringLiteral("UPDATE printed SET status = ?, job_id = ? WHERE id = ?"));
    query.addBindValue(Text(entry.status));
    query.addBindValue(entry.jobId);
    query.addBindValue(entry.id);
    if (!file_.exec(query)) {
        error_ = QStringLiteral("印刷履歴に書き込めません。\n%1\n（%2）").arg(path_, file_.error());
        return false;
    }
    return true;
}

std::optional<QList<JournalEntry>> PrintJournal::find(const JournalFilter& filter, int limit,
                                                      int offset) {
    if (!open())
        return std::nullopt;
    QVariantList values;
    const QString where = WhereClause(filter, values);
    QSqlQuery query(file_.database());
    query.setForwardOnly(true);
    // The row ids first, from the search index alone; then the rows found, without their
    // slips (printed() fetches one when it is wanted).
    query.prepare(QStringLiteral("SELECT %1 FROM printed WHERE id IN (SELECT id FROM printed "
                                 "INDEXED BY printed_lookup %2 ORDER BY printed_at DESC, id DESC "
                                 "LIMIT ? OFFSET ?) ORDER BY printed_at DESC, id DESC")
                      .arg(SelectList(false), where));
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.addBindValue(limit);
    // A negative offset is treated as 0. SQLite reads a negative limit as no upper bound.
    query.addBindValue(std::max(0, offset));
    if (!file_.exec(query)) {
        error_ = QStringLiteral("印刷履歴を読めません。\n%1\n（%2）").arg(path_, file_.error());
        return std::nullopt;
    }
    QList<JournalEntry> rows;
    while (query.next())
        rows << EntryFrom(query);
    return rows;
}

std::optional<int> PrintJournal::count(const JournalFilter& filter) {
    if (!open())
        return std::nullopt;
    QVariantList values;
    const QString where = WhereClause(filter, values);
    QSqlQuery query(file_.database());
    // count uses the same WHERE clause and index as find, so it gives the total that find's pages
    // add up to.
    query.prepare(QStringLiteral("SELECT count(*) FROM printed INDEXED BY printed_lookup %1")
                      .arg(where));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!file_.exec(query) || !query.next()) {
        error_ = QStringLiteral("印刷履歴を読めません。\n%1\n（%2）").arg(path_, file_.error());
        return std::nullopt;
    }
    return query.value(0).toInt();
}

QList<JournalEntry> PrintJournal::search(const QString& words, const QDate& from, const QDate& to,
                                         int limit) {
    // Returns up to limit rows of the first page, and an empty list when the journal cannot be
    // read.
    return find({words, from, to}, limit).value_or(QList<JournalEntry>());
}

std::optional<PrintJournal::RunState> PrintJournal::lastGroupRun(const QString& groupFolder,
                                                                 int members) {
    if (!open())
        return std::nullopt;
    QSqlQuery query(file_.database());
    // Only the newest row of this group, by id, which is insertion order, decides. member_index is
    // that row's place among the marked members.
    query.prepare(QStringLiteral("SELECT run_id, member_index, status FROM printed WHERE "
                                 "source = 'group' AND group_folder = ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(groupFolder);
    // No group row, or a failed query, gives nullopt, and askWhereToStart then starts at 1.
    if (!query.exec() || !query.next())
        return std::nullopt;
    RunState state;
    state.runId = query.value(0).toString();
    const int last = query.value(1).toInt();
    // A held job is in the queue: it prints once the printer is resumed. A job that went
    // without an answer may have printed: it is named, and the run goes on from it.
    const QString status = query.value(2).toString();
    const bool sent = status == QStringLiteral("sent") || status == QStringLiteral("held");
    // With member 4 newest: "sent" or "held" gives lastSent 4. "sending" gives lastSent 3 and
    // unsure 4. "failed" gives lastSent 3. The run is finished only if member 4 was sent and there
    // are at most 4 marked members.
    state.lastSent = sent ? last : last - 1;
    state.unsure = status == Sending ? last : 0;
    state.finished = sent && last >= members;
    return state;
}

JournalRun::JournalRun(PrintJournal* journal, const PrintSurface& surface,
                       std::function<void(const PrintJournal&)> failed)
    : journal_(journal), surface_(surface), failed_(std::move(failed)) {}

void JournalRun::write(bool ok) {
    // Only the first failure calls failed_; later ones are silent. Successes never call it, and
    // neither does a run without a journal.
    if (ok || failureTold_ || !journal_)
        return;
    failureTold_ = true;
    if (failed_)
        failed_(*journal_);
}

void JournalRun::sending(int key, JournalEntry entry) {
    entry.runId = runId_;
    // On surfaces that spool jobs, the row is written as "sending" before the job goes out.
    // Elsewhere it is written once, by settle, when sent() comes. In both cases the entry waits in
    // waiting_ under its key.
    if (journal_ && surface_.spoolsJobs())
        write(journal_->begin(entry));
    waiting_.insert(key, entry);
    // order_ keeps the keys in the order they were sent, so allSent settles them in that order.
    order_ << key;
}

void JournalRun::sent(int key, bool delivered) {
    const auto found = waiting_.find(key);
    // A key that never began, or was already settled, is ignored, so a repeated sent() writes
    // nothing.
    if (found == waiting_.end())
        return;
    JournalEntry entry = *found;
    waiting_.erase(found);
    order_.removeOne(key);
    // The job id and status are read from the surface at this moment. sent() therefore has to
    // follow that job's delivery before the next job changes them.
    entry.jobId = surface_.lastJobId();
    entry.status = DeliveryStatus(delivered, surface_);
    if (journal_)
        write(journal_->settle(entry));
}

void JournalRun::allSent(bool delivered) {
    // The keys are copied because sent() removes each one from order_.
    const QList<int> keys = order_;
    for (const int key : keys)
        sent(key, delivered);
    // The run's rows, and any that waited, go to the shop's shared journal when there is one;
    // without the server they wait for the next run.
    if (journal_)
        ShareJournal(QFileInfo(journal_->path()).absolutePath());
}

} // namespace sorano
