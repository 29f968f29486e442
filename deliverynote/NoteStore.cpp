#include "deliverynote/NoteStore.h"

#include "core/Clock.h"
#include "deliverynote/NoteJson.h"

#include <QSqlQuery>
#include <QVariant>

namespace sorano {

namespace {

const SqliteFile::SchemaSteps Schema = {
    {QStringLiteral("CREATE TABLE item_rates (item TEXT PRIMARY KEY, rate INTEGER NOT NULL"
                    " CHECK (rate IN (8, 10)), changed TEXT NOT NULL)"),
     QStringLiteral("CREATE TABLE documents (number INTEGER PRIMARY KEY, issued_at TEXT NOT NULL,"
                    " title TEXT NOT NULL, recipient TEXT NOT NULL, total INTEGER NOT NULL,"
                    " note TEXT NOT NULL)")},
};

} // namespace

NoteStore::NoteStore(const Clock& clock) : clock_(clock) {}

bool NoteStore::open(const QString& path) { return file_.open(path, Schema); }

std::optional<int> NoteStore::rateFor(const QString& item) const {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT rate FROM item_rates WHERE item = ?"));
    query.addBindValue(item.trimmed());
    if (query.exec() && query.next())
        return query.value(0).toInt();
    return std::nullopt;
}

bool NoteStore::setRate(const QString& item, int rate) {
    if (item.trimmed().isEmpty() || (rate != StandardTaxRate && rate != ReducedTaxRate))
        return false;
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("INSERT INTO item_rates (item, rate, changed) VALUES (?, ?, ?)"
                                 " ON CONFLICT (item) DO UPDATE SET rate = excluded.rate,"
                                 " changed = excluded.changed"));
    query.addBindValue(item.trimmed());
    query.addBindValue(rate);
    query.addBindValue(clock_.now().toString(Qt::ISODate));
    return file_.exec(query);
}

void NoteStore::applyRates(QList<NoteLine>& lines, int defaultRate) const {
    for (NoteLine& line : lines)
        line.taxRate = rateFor(line.item).value_or(defaultRate);
}

int NoteStore::nextNumber() const {
    QSqlQuery query(file_.database());
    if (query.exec(QStringLiteral("SELECT coalesce(max(number), 0) + 1 FROM documents")) && query.next())
        return query.value(0).toInt();
    return 1;
}

NoteStore::Issue NoteStore::issue(DeliveryNote note, const Delivery& deliver) {
    Issue result;
    const bool kept = file_.transaction([&] {
        QSqlQuery query(file_.database());
        query.prepare(QStringLiteral("SELECT count(*) FROM documents WHERE number = ?"));
        query.addBindValue(note.number);
        if (!file_.exec(query) || !query.next())
            return false;
        if (note.number <= 0 || query.value(0).toInt() > 0)
            note.number = nextNumber();
        const NoteSums sums = SumNote(note.lines, note.rounding);
        query.prepare(QStringLiteral("INSERT INTO documents (number, issued_at, title, recipient, total, note)"
                                     " VALUES (?, ?, ?, ?, ?, ?)"));
        query.addBindValue(note.number);
        query.addBindValue(clock_.now().toString(Qt::ISODate));
        query.addBindValue(NoteTitle(note));
        query.addBindValue(note.recipient.name);
        query.addBindValue(sums.total);
        query.addBindValue(QString::fromUtf8(NoteToJson(note)));
        if (!file_.exec(query))
            return false;
        if (deliver) {
            if (const std::optional<QString> failure = deliver(note)) {
                result.outputFailure = *failure;
                return false;
            }
        }
        return true;
    });
    if (kept)
        result.note = note;
    return result;
}

std::optional<DeliveryNote> NoteStore::document(int number) const {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT note FROM documents WHERE number = ?"));
    query.addBindValue(number);
    if (query.exec() && query.next())
        return NoteFromJson(query.value(0).toString().toUtf8());
    return std::nullopt;
}

QList<NoteStore::Issued> NoteStore::issued(int limit) const {
    QList<Issued> found;
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT number, issued_at, title, recipient, total FROM documents"
                                 " ORDER BY number DESC LIMIT ?"));
    query.addBindValue(limit);
    if (query.exec())
        while (query.next())
            found.append({query.value(0).toInt(), QDateTime::fromString(query.value(1).toString(), Qt::ISODate),
                          query.value(2).toString(), query.value(3).toString(), query.value(4).toLongLong()});
    return found;
}

} // namespace sorano
