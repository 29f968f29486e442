#include "application/PrintJournal.h"

#include "core/Cp932Text.h"
#include "core/PrintSettings.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "print/PrintSurface.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace sorano {

namespace {

const SqliteFile::SchemaSteps Schema = {
    {QStringLiteral("CREATE TABLE IF NOT EXISTS printed ("
                    "id INTEGER PRIMARY KEY, printed_at TEXT NOT NULL, source TEXT NOT NULL, "
                    "run_id TEXT NOT NULL, member_index INTEGER NOT NULL DEFAULT 0, "
                    "group_folder TEXT NOT NULL DEFAULT '', printer TEXT, paper TEXT, kind TEXT, "
                    "copies INTEGER, recipient_postal TEXT, recipient_name TEXT, "
                    "recipient_address TEXT, recipient_phone TEXT, sender_name TEXT, items TEXT, "
                    "job_id INTEGER, status TEXT NOT NULL, slip BLOB)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS printed_at_index ON printed(printed_at)"),
     QStringLiteral("CREATE INDEX IF NOT EXISTS recipient_name_index ON printed(recipient_name)")},
    // The history's searches read an index that holds what they look at, newest first,
    // instead of every row with its slip.
    {QStringLiteral("CREATE INDEX IF NOT EXISTS printed_search ON printed(printed_at, recipient_name, "
                    "recipient_postal, recipient_address)")},
};

const char* const Columns =
    "printed_at, source, run_id, member_index, group_folder, printer, paper, kind, copies, "
    "recipient_postal, recipient_name, recipient_address, recipient_phone, sender_name, items, "
    "job_id, status, slip";

// A text for a column: an empty text, never NULL.
QVariant Text(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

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
    return entry;
}

} // namespace

QString DeliveryStatus(bool delivered, const PrintSurface& surface) {
    if (!delivered)
        return QStringLiteral("failed");
    return surface.lastJobWaiting().isEmpty() ? QStringLiteral("sent") : QStringLiteral("held");
}

JournalEntry JournalEntryFor(const SlipRecord& record, const PrintSettings& settings,
                             const QString& source, const QString& printer) {
    using namespace SlipField;
    JournalEntry entry;
    entry.source = source;
    entry.printer = printer;
    entry.paper = QStringLiteral("%1 %2x%3")
                      .arg(settings.paper(PrintSettings::PaperNumber),
                           settings.paper(PrintSettings::PaperWidth),
                           settings.paper(PrintSettings::PaperHeight))
                      .trimmed();
    entry.kind = SlipKindCaption(record.currentKind());
    entry.copies = std::max(1, settings.copies().toInt());
    entry.recipientPostal = record.field(PostalCode(Recipient));
    entry.recipientName = record.field(Name(Recipient));
    QStringList address;
    for (int line = 0; line < AddressLineCount; ++line) {
        if (!record.field(AddressLine(Recipient, line)).isEmpty())
            address << record.field(AddressLine(Recipient, line));
    }
    entry.recipientAddress = address.join(u' ');
    entry.recipientPhone = record.field(Telephone(Recipient));
    entry.senderName = record.field(Name(Sender));
    QStringList items;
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
    entry.slip = EncodeCp932(text).value_or(QByteArray());
    return entry;
}

PrintJournal::PrintJournal(QString path) : path_(std::move(path)) {}

QString PrintJournal::NewRunId() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + u'-' +
           QString::number(QRandomGenerator::global()->bounded(1u << 30), 36);
}

bool PrintJournal::open() {
    if (opened_)
        return true;
    if (path_.isEmpty()) {
        error_ = QStringLiteral("印刷履歴の場所がありません。");
        return false;
    }
    if (!file_.open(path_, Schema)) {
        error_ = QStringLiteral("印刷履歴を開けません。\n（%1）").arg(file_.error());
        return false;
    }
    opened_ = true;
    return true;
}

QByteArray PrintJournal::slipOf(qint64 id) {
    if (!open())
        return {};
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT slip FROM printed WHERE id = ?"));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toByteArray() : QByteArray();
}

bool PrintJournal::record(JournalEntry& entry) {
    if (!open())
        return false;
    if (!entry.printedAt.isValid())
        entry.printedAt = QDateTime::currentDateTime();
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("INSERT INTO printed (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(QLatin1String(Columns)));
    for (const QVariant& value :
         {QVariant(entry.printedAt.toOffsetFromUtc(entry.printedAt.offsetFromUtc())
                       .toString(Qt::ISODate)),
          Text(entry.source), Text(entry.runId), QVariant(entry.memberIndex),
          Text(entry.groupFolder), Text(entry.printer), Text(entry.paper), Text(entry.kind),
          QVariant(entry.copies), Text(entry.recipientPostal), Text(entry.recipientName),
          Text(entry.recipientAddress), Text(entry.recipientPhone), Text(entry.senderName),
          Text(entry.items), QVariant(entry.jobId), Text(entry.status), QVariant(entry.slip)})
        query.addBindValue(value);
    if (!file_.exec(query)) {
        error_ = QStringLiteral("印刷履歴に書き込めません。\n（%1）").arg(file_.error());
        return false;
    }
    entry.id = query.lastInsertId().toLongLong();
    return true;
}

QList<JournalEntry> PrintJournal::search(const QString& words, const QDate& from, const QDate& to,
                                         int limit) {
    QList<JournalEntry> rows;
    if (!open())
        return rows;
    QStringList where;
    QVariantList values;
    const QString pattern = QStringLiteral("%") + QString(words).replace(u'%', QString()) +
                            QStringLiteral("%");
    if (!words.trimmed().isEmpty()) {
        where << QStringLiteral("(recipient_name LIKE ? OR recipient_postal LIKE ? OR "
                                "recipient_address LIKE ?)");
        values << pattern << pattern << pattern;
    }
    if (from.isValid()) {
        where << QStringLiteral("printed_at >= ?");
        values << from.toString(Qt::ISODate);
    }
    if (to.isValid()) {
        where << QStringLiteral("printed_at < ?");
        values << to.addDays(1).toString(Qt::ISODate);
    }
    QSqlQuery query(file_.database());
    // The row ids first, from the search index alone; then the rows found, without their
    // slips (slipOf() fetches one when it is wanted).
    query.prepare(QStringLiteral("SELECT id, %1 FROM printed WHERE id IN (SELECT id FROM printed "
                                 "INDEXED BY printed_search %2 ORDER BY printed_at DESC, id DESC "
                                 "LIMIT ?) ORDER BY printed_at DESC, id DESC")
                      .arg(QString::fromLatin1(Columns).replace(QStringLiteral(", slip"),
                                                                 QStringLiteral(", NULL")),
                           where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "))));
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.addBindValue(limit);
    if (!query.exec()) {
        error_ = query.lastError().text();
        return rows;
    }
    while (query.next())
        rows << EntryFrom(query);
    return rows;
}

std::optional<PrintJournal::RunState> PrintJournal::lastGroupRun(const QString& groupFolder,
                                                                 int members) {
    if (!open())
        return std::nullopt;
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT run_id, member_index, status FROM printed WHERE "
                                 "source = 'group' AND group_folder = ? ORDER BY id DESC LIMIT 1"));
    query.addBindValue(groupFolder);
    if (!query.exec() || !query.next())
        return std::nullopt;
    RunState state;
    state.runId = query.value(0).toString();
    const int last = query.value(1).toInt();
    // A held job is in the queue: it prints once the printer is resumed.
    const QString status = query.value(2).toString();
    const bool sent = status == QStringLiteral("sent") || status == QStringLiteral("held");
    state.lastSent = sent ? last : last - 1;
    state.finished = sent && last >= members;
    return state;
}

} // namespace sorano
