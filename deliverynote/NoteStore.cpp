/*
 * Keeps the delivery notes' data, namely the tax rate last chosen for each item and every issued
 * document, in a SQLite file or on a shared server, both reached through the SqlStore held in
 * store_. One of open or openServer must succeed before any other method, since all of them except
 * error() use store_ without checking it. Opening a file also fills the register columns, dated
 * and search_text, on documents kept before those columns existed. issue() does all of its work in
 * one transaction: it locks numbering on a server, settles the number, inserts the row and runs
 * the delivery callback, and it returns a note only when every step succeeds. find() and count()
 * share Conditions, so a search filters both in the same way.
 */
#include "deliverynote/NoteStore.h"

#include "core/Clock.h"
#include "core/SearchText.h"
#include "deliverynote/NoteJson.h"
#include "storage/ServerDatabase.h"
#include "storage/SqliteFile.h"

#include <QSqlQuery>
#include <QVariant>

#include <limits>

namespace sorano {

namespace {

// The file's schema in two steps: the first creates the tables in their first shape, and the
// second adds the register columns and their date index. The CHECK on rate allows only 8 or 10,
// and setRate checks the same thing before writing.
const SqlStore::SchemaSteps SqliteSchema = {
    {QStringLiteral("CREATE TABLE item_rates (item TEXT PRIMARY KEY, rate INTEGER NOT NULL"
                    " CHECK (rate IN (8, 10)), changed TEXT NOT NULL)"),
     QStringLiteral("CREATE TABLE documents (number INTEGER PRIMARY KEY, issued_at TEXT NOT NULL,"
                    " title TEXT NOT NULL, recipient TEXT NOT NULL, total INTEGER NOT NULL,"
                    " note TEXT NOT NULL)")},
    // The register: each document's transaction date and the text its customer is found by.
    {QStringLiteral("ALTER TABLE documents ADD COLUMN dated TEXT"),
     QStringLiteral("ALTER TABLE documents ADD COLUMN search_text TEXT"),
     QStringLiteral("CREATE INDEX documents_by_date ON documents (dated, number)")},
};

// On a shop's server the schema starts in its present shape.
const SqlStore::SchemaSteps ServerSchema = {
    {QStringLiteral("CREATE TABLE item_rates (item TEXT PRIMARY KEY, rate INTEGER NOT NULL"
                    " CHECK (rate IN (8, 10)), changed TEXT NOT NULL)"),
     QStringLiteral("CREATE TABLE documents (number INTEGER PRIMARY KEY, issued_at TEXT NOT NULL,"
                    " title TEXT NOT NULL, recipient TEXT NOT NULL, total BIGINT NOT NULL,"
                    " note TEXT NOT NULL, dated TEXT, search_text TEXT)"),
     QStringLiteral("CREATE INDEX documents_by_date ON documents (dated, number)")},
};

// The SQL that differs between the engines. While a station takes a number, the others wait:
// a file does so by its writer's lock, a server by a lock on the documents that lets readers
// read.
QString NumberingLock(SqlStore::Engine engine) {
    // An empty string means no extra statement is needed. issue() runs the lock only when it gets
    // a non-empty one.
    return engine == SqlStore::Engine::Server ? QStringLiteral("LOCK TABLE documents IN SHARE ROW EXCLUSIVE MODE")
                                              : QString();
}

QString SearchTextOf(const NoteRecipient& recipient) {
    // The name and address keys are joined with U+001F into one column, so a single LIKE on
    // search_text can find a word in either part.
    return SearchKey(recipient.name) + u'\x1f' + SearchKey(recipient.address);
}

// The transaction date of a kept document: its own, or for one without, the day it was issued.
QString DatedOf(const DeliveryNote& note, const QString& issuedAt) {
    // left(10) keeps the YYYY-MM-DD part of the ISO timestamp in issued_at, so a document without
    // its own date sorts and filters by its issue day.
    return note.date.isValid() ? note.date.toString(Qt::ISODate) : issuedAt.left(10);
}

// The WHERE clause of a register search and its values, in order.
QString Conditions(const NoteStore::Search& search, QVariantList& values) {
    // Each condition and its value are appended together, so the ? placeholders and the values
    // line up. The caller binds LIMIT and OFFSET after these values.
    QStringList conditions;
    if (search.number) {
        conditions << QStringLiteral("number = ?");
        values << *search.number;
    }
    // Each word adds its own LIKE condition joined by AND, so a customer text of two words finds
    // only documents whose search_text contains both.
    for (const QString& word : SearchWords(search.customer)) {
        conditions << QStringLiteral("search_text LIKE ? ESCAPE '\\'");
        values << LikeAnywhere(word);
    }
    if (search.from.isValid()) {
        conditions << QStringLiteral("dated >= ?");
        values << search.from.toString(Qt::ISODate);
    }
    if (search.to.isValid()) {
        conditions << QStringLiteral("dated <= ?");
        values << search.to.toString(Qt::ISODate);
    }
    if (search.minTotal) {
        conditions << QStringLiteral("total >= ?");
        values << *search.minTotal;
    }
    if (search.maxTotal) {
        conditions << QStringLiteral("total <= ?");
        values << *search.maxTotal;
    }
    // A search with no conditions set gives an empty string, so the query has no WHERE and matches
    // every document.
    return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
}

} // namespace

NoteStore::NoteStore(const Clock& clock) : clock_(clock) {}

NoteStore::~NoteStore() = default;

// store_ is set even when opening fails, so error() can report the reason.
bool NoteStore::open(const QString& path) {
    auto file = std::make_unique<SqliteFile>();
    const bool opened = file->open(path, SqliteSchema);
    store_ = std::move(file);
    // Only the file is backfilled, because the server schema has dated and search_text from its
    // first step and issue() fills them.
    return opened && fillRegisterColumns();
}

bool NoteStore::openServer(const ServerSettings& settings) {
    auto server = std::make_unique<ServerDatabase>();
    const bool opened = server->open(settings, QStringLiteral("notes"), ServerSchema);
    store_ = std::move(server);
    return opened;
}

QString NoteStore::error() const { return store_ ? store_->error() : QString(); }

// Documents kept before the register had its columns get them once, from the kept document.
bool NoteStore::fillRegisterColumns() {
    // The lambdas below read columns by position in this list: 1 is the note JSON and 2 is
    // issued_at.
    const QString columns = QStringLiteral("number, note, issued_at");
    const auto noteOf = [](const QSqlQuery& row) {
        // A note whose JSON cannot be read becomes an empty note. Its dated then falls back to the
        // issue day, and its search_text holds only the separator.
        return NoteFromJson(row.value(1).toString().toUtf8()).value_or(DeliveryNote{});
    };
    return store_->fillNullColumn(QStringLiteral("documents"), QStringLiteral("dated"), columns,
                                [&](const QSqlQuery& row) { return DatedOf(noteOf(row), row.value(2).toString()); }) &&
           store_->fillNullColumn(QStringLiteral("documents"), QStringLiteral("search_text"), columns,
                                [&](const QSqlQuery& row) { return SearchTextOf(noteOf(row).recipient); });
}

std::optional<int> NoteStore::rateFor(const QString& item) const {
    QSqlQuery query(store_->database());
    query.prepare(QStringLiteral("SELECT rate FROM item_rates WHERE item = ?"));
    // The item is trimmed here as it is in setRate, so " 米 " and "米" find the same row.
    query.addBindValue(item.trimmed());
    if (query.exec() && query.next())
        return query.value(0).toInt();
    return std::nullopt;
}

bool NoteStore::setRate(const QString& item, int rate) {
    // A blank item, or any rate other than the standard or reduced one, is refused before the
    // database is touched.
    if (item.trimmed().isEmpty() || (rate != StandardTaxRate && rate != ReducedTaxRate))
        return false;
    QSqlQuery query(store_->database());
    // This upsert form works on both SQLite and PostgreSQL. It replaces an earlier choice for the
    // same item and records when it changed.
    query.prepare(QStringLiteral("INSERT INTO item_rates (item, rate, changed) VALUES (?, ?, ?)"
                                 " ON CONFLICT (item) DO UPDATE SET rate = excluded.rate,"
                                 " changed = excluded.changed"));
    query.addBindValue(item.trimmed());
    query.addBindValue(rate);
    query.addBindValue(clock_.now().toString(Qt::ISODate));
    return store_->exec(query);
}

void NoteStore::applyRates(QList<NoteLine>& lines, int defaultRate) const {
    for (NoteLine& line : lines)
        line.taxRate = rateFor(line.item).value_or(defaultRate);
}

bool NoteStore::isIssued(int number) const {
    QSqlQuery query(store_->database());
    query.prepare(QStringLiteral("SELECT 1 FROM documents WHERE number = ?"));
    query.addBindValue(number);
    return query.exec() && query.next();
}

int NoteStore::nextNumber() const {
    QSqlQuery query(store_->database());
    // With no documents, coalesce turns the NULL max into 0, so the first number is 1. With 41 as
    // the highest, the result is 42.
    if (query.exec(QStringLiteral("SELECT coalesce(max(number), 0) + 1 FROM documents")) && query.next())
        return query.value(0).toInt();
    return 1;
}

NoteStore::Issue NoteStore::issue(DeliveryNote note, const Delivery& deliver) {
    Issue result;
    const bool kept = store_->transaction([&] {
        QSqlQuery query(store_->database());
        // The lock is taken before the count and nextNumber below, so no other station can take
        // the same number between the check and the insert.
        if (const QString lock = NumberingLock(store_->engine()); !lock.isEmpty() && !store_->exec(query, lock))
            return false;
        query.prepare(QStringLiteral("SELECT count(*) FROM documents WHERE number = ?"));
        query.addBindValue(note.number);
        if (!store_->exec(query) || !query.next())
            return false;
        // A note asking for 0 or less, or for a number already kept, gets nextNumber(). One asking
        // for a free 15 keeps 15, even when that is below the highest.
        if (note.number <= 0 || query.value(0).toInt() > 0)
            note.number = nextNumber();
        const QDateTime now = clock_.now();
        // The issue date is set before the note is serialised, so the kept JSON carries it and
        // document() does not need the fallback.
        note.issuedOn = now.date();
        const QString issuedAt = now.toString(Qt::ISODate);
        query.prepare(QStringLiteral("INSERT INTO documents (number, issued_at, title, recipient, total, note,"
                                     " dated, search_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        query.addBindValue(note.number);
        query.addBindValue(issuedAt);
        query.addBindValue(NoteTitle(note));
        query.addBindValue(note.recipient.name);
        query.addBindValue(SumNote(note).total);
        query.addBindValue(QString::fromUtf8(NoteToJson(note)));
        query.addBindValue(DatedOf(note, issuedAt));
        query.addBindValue(SearchTextOf(note.recipient));
        if (!store_->exec(query))
            return false;
        // Delivery runs inside the transaction, after the insert, with the final number. A failure
        // text is copied out, and returning false means no note is handed back.
        if (deliver) {
            if (const std::optional<QString> failure = deliver(note)) {
                result.outputFailure = *failure;
                return false;
            }
        }
        return true;
    });
    // The note is filled only when the transaction reports success. After a failed delivery,
    // outputFailure explains it and note stays empty.
    if (kept)
        result.note = note;
    return result;
}

std::optional<DeliveryNote> NoteStore::document(int number) const {
    QSqlQuery query(store_->database());
    query.prepare(QStringLiteral("SELECT note, issued_at FROM documents WHERE number = ?"));
    query.addBindValue(number);
    if (!query.exec() || !query.next())
        return std::nullopt;
    std::optional<DeliveryNote> note = NoteFromJson(query.value(0).toString().toUtf8());
    // The issued_at column supplies the date, parsed from its ISO text.
    if (note && !note->issuedOn.isValid()) // kept before documents carried their issue date
        note->issuedOn = QDateTime::fromString(query.value(1).toString(), Qt::ISODate).date();
    return note;
}

QList<NoteStore::Issued> NoteStore::find(const Search& search, int limit, int offset) const {
    QVariantList values;
    QSqlQuery query(store_->database());
    // Rows are read once in order, so forward-only lets the driver skip caching them.
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT number, dated, issued_at, title, recipient, total FROM documents") +
                  Conditions(search, values) + QStringLiteral(" ORDER BY number DESC LIMIT ? OFFSET ?"));
    for (const QVariant& value : values)
        query.addBindValue(value);
    query.addBindValue(limit < 0 ? std::numeric_limits<qint64>::max() : qint64(limit)); // no LIMIT -1 on a server
    query.addBindValue(offset);
    QList<Issued> found;
    if (store_->exec(query))
        while (query.next())
            found.append({query.value(0).toInt(), QDate::fromString(query.value(1).toString(), Qt::ISODate),
                          QDateTime::fromString(query.value(2).toString(), Qt::ISODate), query.value(3).toString(),
                          query.value(4).toString(), query.value(5).toLongLong()});
    return found;
}

int NoteStore::count(const Search& search) const {
    QVariantList values;
    QSqlQuery query(store_->database());
    query.prepare(QStringLiteral("SELECT count(*) FROM documents") + Conditions(search, values));
    for (const QVariant& value : values)
        query.addBindValue(value);
    // A failed query counts as 0, the same as finding nothing.
    return store_->exec(query) && query.next() ? query.value(0).toInt() : 0;
}

} // namespace sorano
