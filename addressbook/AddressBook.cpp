/*
 * Keeps contacts, numbered groups and their ordered, marked memberships in one SQLite file reached
 * through file_, laid out by the Schema steps when the book opens. Every read turns rows into
 * Contact values through ContactFrom, which reads columns in the order of ContactColumns. Every
 * contact write binds through BindContact, which also stores search_text, the prepared text that
 * contacts() matches with LIKE. transaction() fixes one change time for all the work inside it,
 * and removeContact keeps the last removed contact with its group places in removed_ so that
 * undoRemove can restore both.
 */
#include "addressbook/AddressBook.h"

#include "core/Clock.h"
#include "core/SearchText.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace sorano {

namespace {

// The steps are grouped in braces, the first holding the three tables and the name index. members
// rows reference both groups and contacts with ON DELETE CASCADE, so where SQLite enforces foreign
// keys, deleting a group or a contact also deletes its memberships; removeContact reads those
// places before its delete for this reason.
const SqliteFile::SchemaSteps Schema = {
    {QStringLiteral("CREATE TABLE contacts ("
                    " id INTEGER PRIMARY KEY,"
                    " name TEXT NOT NULL DEFAULT '', furigana TEXT NOT NULL DEFAULT '',"
                    " company TEXT NOT NULL DEFAULT '', postal_code TEXT NOT NULL DEFAULT '',"
                    " address1 TEXT NOT NULL DEFAULT '', address2 TEXT NOT NULL DEFAULT '',"
                    " address3 TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '',"
                    " note TEXT NOT NULL DEFAULT '', own INTEGER NOT NULL DEFAULT 0,"
                    " created TEXT NOT NULL, changed TEXT NOT NULL)"),
     QStringLiteral("CREATE INDEX contacts_by_name ON contacts(name, postal_code)"),
     QStringLiteral("CREATE TABLE groups ("
                    " id INTEGER PRIMARY KEY, number INTEGER NOT NULL UNIQUE,"
                    " name TEXT NOT NULL UNIQUE)"),
     QStringLiteral("CREATE TABLE members ("
                    " group_id INTEGER NOT NULL REFERENCES groups(id) ON DELETE CASCADE,"
                    " contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,"
                    " position INTEGER NOT NULL, marked INTEGER NOT NULL DEFAULT 1,"
                    " PRIMARY KEY (group_id, contact_id))")},
    // A group's end is found by its positions: without this index every member added scans
    // the whole group.
    {QStringLiteral("CREATE INDEX members_by_position ON members(group_id, position)")},
    // What the search compares: blanks, width, hyphens and kana (hiragana or katakana) left
    // out of the comparison; made for older rows when the book opens.
    {QStringLiteral("ALTER TABLE contacts ADD COLUMN search_text TEXT")},
    // The list's order (the reading, or the name where there is none) with what the search
    // compares: a page of the list is read from this index alone, however large the book.
    {QStringLiteral("CREATE INDEX contacts_by_reading ON contacts("
                    "(CASE WHEN furigana = '' THEN name ELSE furigana END), name, id, search_text)")},
};

// The order of the list: by furigana, by name where there is none.
const char* const ListOrder = "(CASE WHEN furigana = '' THEN name ELSE furigana END), name, id";

// The order here is the order ContactFrom reads, id first: any column added to one must be added
// to the other at the same place.
const char* const ContactColumns =
    "id, name, furigana, company, postal_code, address1, address2, address3, phone, note, own, "
    "created, changed";

// Reads 13 values starting at column `first`; members() passes 1 because its column 0 is the mark.
// Text that is not ISO date text gives an invalid QDateTime, not a failure.
Contact ContactFrom(const QSqlQuery& row, int first = 0) {
    Contact c;
    int i = first;
    c.id = row.value(i++).toLongLong();
    c.name = row.value(i++).toString();
    c.furigana = row.value(i++).toString();
    c.company = row.value(i++).toString();
    c.postalCode = row.value(i++).toString();
    c.address1 = row.value(i++).toString();
    c.address2 = row.value(i++).toString();
    c.address3 = row.value(i++).toString();
    c.phone = row.value(i++).toString();
    c.note = row.value(i++).toString();
    c.own = row.value(i++).toBool();
    c.created = QDateTime::fromString(row.value(i++).toString(), Qt::ISODate);
    c.changed = QDateTime::fromString(row.value(i++).toString(), Qt::ISODate);
    return c;
}

// A null QString would be bound as SQL NULL, which the NOT NULL text columns refuse, so it is
// bound as an empty string instead.
QVariant Text(const QString& text) { return text.isNull() ? QVariant(QString("")) : QVariant(text); }

// The text that searches compare: each field as SearchKey gives it, the address lines as one.
QString SearchTextOf(const Contact& c) {
    // The note and the own flag are not part of the key. The three address lines are joined before
    // SearchKey is applied, so a word that runs from one line into the next is keyed as one piece.
    return QStringList{SearchKey(c.name), SearchKey(c.furigana), SearchKey(c.company),
                       SearchKey(c.postalCode), SearchKey(c.address1 + c.address2 + c.address3),
                       SearchKey(c.phone)}
        .join(u'\n');
}

// The columns a contact's values are bound to, in the order of the statements below (by place:
// an import binds them for every row).
#define CONTACT_VALUE_COLUMNS "name, furigana, company, postal_code, address1, address2, address3, phone, note," \
                              " search_text, changed"
// Must equal the number of columns in CONTACT_VALUE_COLUMNS and of values below: statements bind
// their own extra columns starting at this index.
constexpr int ContactValueCount = 11;

// Name and postal code are stored trimmed, which is what lets findDuplicate and contactsWith
// compare with plain equality. `changed` is taken from the contact as given, so each caller sets
// it first.
void BindContact(QSqlQuery& query, const Contact& c) {
    const QVariant values[ContactValueCount] = {
        Text(c.name.trimmed()), Text(c.furigana), Text(c.company), Text(c.postalCode.trimmed()),
        Text(c.address1), Text(c.address2), Text(c.address3), Text(c.phone), Text(c.note),
        SearchTextOf(c), c.changed.toString(Qt::ISODate)};
    for (int i = 0; i < ContactValueCount; ++i)
        query.bindValue(i, values[i]);
}


} // namespace

AddressBook::AddressBook(const Clock& clock) : clock_(clock) {}

// Short-circuit order: the fill runs only on a file that opened, and the lambda rebuilds each
// missing search_text from the row's full set of columns.
bool AddressBook::open(const QString& path) {
    // Contacts stored before searches had their own text get it once.
    return file_.open(path, Schema) &&
           file_.fillNullColumn(QStringLiteral("contacts"), QStringLiteral("search_text"),
                                QString::fromLatin1(ContactColumns),
                                [](const QSqlQuery& row) { return SearchTextOf(ContactFrom(row)); });
}

// An empty search gives no words and no WHERE, so every contact is listed. A negative limit means
// no limit to SQLite, and a negative offset is raised to 0. Errors give an empty list.
QList<Contact> AddressBook::contacts(const QString& search, int limit, int offset) const {
    QSqlQuery query(file_.database());
    // Every word typed must be found, in any of the fields searched. The ids of the page come
    // from the list's index alone; then their rows.
    const QStringList words = SearchWords(search);
    QStringList where;
    // One LIKE per word, joined with AND: two words give "search_text LIKE ? AND search_text LIKE
    // ?". The backslash is declared as the escape character for the bound patterns.
    for (qsizetype i = 0; i < words.size(); ++i)
        where << QStringLiteral("search_text LIKE ? ESCAPE '\\'");
    const QString order = QString::fromLatin1(ListOrder);
    // The outer ORDER BY is needed because the IN list does not keep the inner query's order.
    query.prepare(QStringLiteral("SELECT %1 FROM contacts WHERE id IN (SELECT id FROM contacts "
                                 "INDEXED BY contacts_by_reading %2 ORDER BY %3 LIMIT ? OFFSET ?) "
                                 "ORDER BY %3")
                      .arg(QString::fromLatin1(ContactColumns),
                           where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")),
                           order));
    // Placeholders are filled in the order they appear in the text: the words first, then LIMIT,
    // then OFFSET.
    for (const QString& word : words)
        query.addBindValue(LikeAnywhere(word));
    query.addBindValue(limit);
    query.addBindValue(std::max(0, offset));
    QList<Contact> found;
    if (file_.exec(query))
        while (query.next())
            found << ContactFrom(query);
    return found;
}

// nullopt both when no row has the id and when the query fails.
std::optional<Contact> AddressBook::contact(qint64 id) const {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT %1 FROM contacts WHERE id = ?").arg(QString::fromLatin1(ContactColumns)));
    query.addBindValue(id);
    if (file_.exec(query) && query.next())
        return ContactFrom(query);
    return std::nullopt;
}

// Only the outermost call sets and clears changeTime_, so nested calls keep the moment the outer
// one began. It is cleared whether or not the work succeeded, so the next change asks the clock
// again.
bool AddressBook::transaction(const std::function<bool()>& work) {
    const bool outermost = !changeTime_.isValid();
    if (outermost)
        changeTime_ = clock_.now();
    const bool done = file_.transaction(work);
    if (outermost)
        changeTime_ = {};
    return done;
}

// Outside a transaction each call asks the clock, so every separate change gets its own time.
QDateTime AddressBook::changeTime() const { return changeTime_.isValid() ? changeTime_ : clock_.now(); }

// created takes the same moment as changed and is bound at index 11, right after the 11 shared
// values. A failed insert gives 0.
qint64 AddressBook::addContact(const Contact& contact) {
    Contact stored = contact;
    stored.changed = changeTime();
    QSqlQuery& query = file_.prepared(QStringLiteral("INSERT INTO contacts (" CONTACT_VALUE_COLUMNS ", created)"
                                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    BindContact(query, stored);
    query.bindValue(ContactValueCount, stored.changed.toString(Qt::ISODate));
    return file_.exec(query) ? query.lastInsertId().toLongLong() : 0;
}

// created and own are left as stored; the id fills the WHERE placeholder after the 11 values. An
// id that matches no row changes nothing and gives false.
bool AddressBook::updateContact(const Contact& contact) {
    Contact stored = contact;
    stored.changed = changeTime();
    QSqlQuery& query = file_.prepared(QStringLiteral(
        "UPDATE contacts SET name = ?, furigana = ?, company = ?, postal_code = ?, address1 = ?, address2 = ?,"
        " address3 = ?, phone = ?, note = ?, search_text = ?, changed = ? WHERE id = ?"));
    BindContact(query, stored);
    query.bindValue(ContactValueCount, contact.id);
    return file_.exec(query) && query.numRowsAffected() == 1;
}

// The contact and its memberships are read before the delete because the cascade removes the
// memberships with the row. removed_ is replaced only once the delete has succeeded, so a failure
// keeps the earlier removal available for undo.
bool AddressBook::removeContact(qint64 id) {
    const std::optional<Contact> gone = contact(id);
    if (!gone)
        return false;
    Removed removed{*gone, {}};
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT group_id, position, marked FROM members WHERE contact_id = ?"));
    query.addBindValue(id);
    if (!file_.exec(query))
        return false;
    while (query.next())
        removed.places.append({query.value(0).toLongLong(), query.value(1).toInt(), query.value(2).toBool()});
    query.prepare(QStringLiteral("DELETE FROM contacts WHERE id = ?"));
    query.addBindValue(id);
    if (!file_.exec(query))
        return false;
    removed_ = removed;
    return true;
}

// The contact comes back with its old id, own flag, created and changed times, since BindContact
// binds the stored contact as it was. removed_ is cleared only on success, so a failed undo can be
// tried again.
bool AddressBook::undoRemove() {
    if (!removed_)
        return false;
    const Removed removed = *removed_;
    const bool done = transaction([&] {
        QSqlQuery query(file_.database());
        // If a row already has that id, the primary key refuses the insert and the work returns
        // false.
        query.prepare(QStringLiteral("INSERT INTO contacts (" CONTACT_VALUE_COLUMNS ", id, own, created)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        BindContact(query, removed.contact);
        query.bindValue(ContactValueCount, removed.contact.id);
        query.bindValue(ContactValueCount + 1, removed.contact.own ? 1 : 0);
        query.bindValue(ContactValueCount + 2, removed.contact.created.toString(Qt::ISODate));
        if (!file_.exec(query))
            return false;
        for (const Removed::Place& place : removed.places) {
            // Selecting from groups makes this insert nothing when the group has been deleted
            // since, so that place is dropped without failing. The old position may now equal
            // another member's; members() breaks such ties by contact id.
            query.prepare(QStringLiteral("INSERT INTO members (group_id, contact_id, position, marked)"
                                         " SELECT id, ?, ?, ? FROM groups WHERE id = ?"));
            query.addBindValue(removed.contact.id);
            query.addBindValue(place.position);
            query.addBindValue(place.marked ? 1 : 0);
            query.addBindValue(place.groupId);
            if (!file_.exec(query))
                return false;
        }
        return true;
    });
    if (done)
        removed_.reset();
    return done;
}

// Inputs are trimmed and nulls made empty, the same way they are stored. Among several matches,
// the lowest id (the oldest) is returned.
std::optional<Contact> AddressBook::findDuplicate(const QString& name, const QString& postalCode) const {
    QSqlQuery query(file_.database());
    // Names and postal codes are stored trimmed, so the index answers.
    query.prepare(QStringLiteral("SELECT %1 FROM contacts WHERE name = ? AND postal_code = ?"
                                 " ORDER BY id LIMIT 1").arg(QString::fromLatin1(ContactColumns)));
    query.addBindValue(Text(name.trimmed()));
    query.addBindValue(Text(postalCode.trimmed()));
    if (file_.exec(query) && query.next())
        return ContactFrom(query);
    return std::nullopt;
}

// Returns an empty list both when nothing matches and when a query fails.
QList<Contact> AddressBook::contactsWith(const QString& name, const QString& postalCode) const {
    QList<Contact> found;
    // Names and postal codes are stored trimmed, so the index answers; an import asks this of
    // every row, so the queries are prepared once, and most rows are new: the index alone
    // says so, before any whole row is read.
    QSqlQuery& known = file_.prepared(QStringLiteral("SELECT 1 FROM contacts WHERE name = ? AND postal_code = ? LIMIT 1"));
    known.bindValue(0, Text(name.trimmed()));
    known.bindValue(1, Text(postalCode.trimmed()));
    const bool any = file_.exec(known) && known.next();
    // finish() releases the result of the kept statement before the next one runs, and before it
    // is reused on the next call.
    known.finish();
    if (!any)
        return found;
    QSqlQuery& query = file_.prepared(QStringLiteral("SELECT %1 FROM contacts WHERE name = ? AND postal_code = ?"
                                                     " ORDER BY id").arg(QString::fromLatin1(ContactColumns)));
    query.bindValue(0, Text(name.trimmed()));
    query.bindValue(1, Text(postalCode.trimmed()));
    if (file_.exec(query)) {
        while (query.next())
            found << ContactFrom(query);
    }
    query.finish();
    return found;
}

// If several rows have own = 1, the lowest id is taken.
std::optional<Contact> AddressBook::ownContact() const {
    QSqlQuery query(file_.database());
    if (file_.exec(query, QStringLiteral("SELECT %1 FROM contacts WHERE own = 1 ORDER BY id LIMIT 1")
                       .arg(QString::fromLatin1(ContactColumns))) &&
        query.next())
        return ContactFrom(query);
    return std::nullopt;
}

// The clear and the set run in one transaction, so there is at most one own contact. An id that
// matches no row makes the work return false.
bool AddressBook::setOwnContact(qint64 id) {
    return transaction([&] {
        QSqlQuery query(file_.database());
        if (!file_.exec(query, QStringLiteral("UPDATE contacts SET own = 0 WHERE own = 1")))
            return false;
        query.prepare(QStringLiteral("UPDATE contacts SET own = 1 WHERE id = ?"));
        query.addBindValue(id);
        return file_.exec(query) && query.numRowsAffected() == 1;
    });
}

QList<ContactGroup> AddressBook::groups() const {
    QList<ContactGroup> found;
    QSqlQuery query(file_.database());
    if (file_.exec(query, QStringLiteral("SELECT id, number, name FROM groups ORDER BY number")))
        while (query.next())
            found.append({query.value(0).toLongLong(), query.value(1).toInt(), query.value(2).toString()});
    return found;
}

// Exact match on the stored name: a caller with untrimmed text will not find a group that
// createGroup stored trimmed.
std::optional<ContactGroup> AddressBook::group(const QString& name) const {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("SELECT id, number, name FROM groups WHERE name = ?"));
    query.addBindValue(name);
    if (file_.exec(query) && query.next())
        return ContactGroup{query.value(0).toLongLong(), query.value(1).toInt(), query.value(2).toString()};
    return std::nullopt;
}

// The number is one past the highest in use and 1 for the first group: with numbers 1, 2 and 5,
// the new group gets 6. A name that is empty after trimming returns nullopt before anything runs;
// a name already in use fails the UNIQUE constraint and also gives nullopt.
std::optional<ContactGroup> AddressBook::createGroup(const QString& name) {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("INSERT INTO groups (number, name)"
                                 " SELECT coalesce(max(number), 0) + 1, ? FROM groups"));
    query.addBindValue(name.trimmed());
    if (name.trimmed().isEmpty() || !file_.exec(query))
        return std::nullopt;
    return group(name.trimmed());
}

// False when the id matches no group or the UNIQUE name constraint refuses the new name.
bool AddressBook::renameGroup(qint64 groupId, const QString& name) {
    if (name.trimmed().isEmpty())
        return false;
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("UPDATE groups SET name = ? WHERE id = ?"));
    query.addBindValue(name.trimmed());
    query.addBindValue(groupId);
    return file_.exec(query) && query.numRowsAffected() == 1;
}

// The cascade takes the group's memberships with it; false when no group has that id.
bool AddressBook::removeGroup(qint64 groupId) {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("DELETE FROM groups WHERE id = ?"));
    query.addBindValue(groupId);
    return file_.exec(query) && query.numRowsAffected() == 1;
}

// Column 0 is the mark, so the contact columns start at 1. Only the leading "id," in
// ContactColumns matches the replacement, which qualifies it as c.id.
QList<GroupMember> AddressBook::members(qint64 groupId) const {
    QList<GroupMember> found;
    QSqlQuery query(file_.database());
    QString columns = QString::fromLatin1(ContactColumns);
    columns.replace(QStringLiteral("id,"), QStringLiteral("c.id,"));
    query.prepare(QStringLiteral("SELECT m.marked, %1 FROM members m JOIN contacts c ON c.id = m.contact_id"
                                 " WHERE m.group_id = ? ORDER BY m.position, c.id").arg(columns));
    query.addBindValue(groupId);
    if (file_.exec(query))
        while (query.next())
            found.append({ContactFrom(query, 1), query.value(0).toBool()});
    return found;
}

// The aggregate SELECT always yields one row, even for an empty group, whose first member gets
// position 1. The WHERE clause also keeps SQLite from reading ON CONFLICT as part of a join.
// groupId is bound twice, once to insert and once to find the group's end.
bool AddressBook::addMember(qint64 groupId, qint64 contactId, bool marked) {
    QSqlQuery& query = file_.prepared(QStringLiteral(
        "INSERT INTO members (group_id, contact_id, position, marked)"
        " SELECT ?, ?, coalesce(max(position), 0) + 1, ? FROM members WHERE group_id = ?"
        " ON CONFLICT (group_id, contact_id) DO UPDATE SET marked = excluded.marked"));
    query.bindValue(0, groupId);
    query.bindValue(1, contactId);
    query.bindValue(2, marked ? 1 : 0);
    query.bindValue(3, groupId);
    return file_.exec(query);
}

// False when the contact was not a member. The other members keep their positions, leaving a gap
// that does not disturb the order.
bool AddressBook::removeMember(qint64 groupId, qint64 contactId) {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("DELETE FROM members WHERE group_id = ? AND contact_id = ?"));
    query.addBindValue(groupId);
    query.addBindValue(contactId);
    return file_.exec(query) && query.numRowsAffected() == 1;
}

// No row count is checked, so an empty or unknown group also gives true.
bool AddressBook::setAllMarked(qint64 groupId, bool marked) {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("UPDATE members SET marked = ? WHERE group_id = ?"));
    query.addBindValue(marked ? 1 : 0);
    query.addBindValue(groupId);
    return file_.exec(query);
}

// False when the contact is not a member of the group.
bool AddressBook::setMarked(qint64 groupId, qint64 contactId, bool marked) {
    QSqlQuery query(file_.database());
    query.prepare(QStringLiteral("UPDATE members SET marked = ? WHERE group_id = ? AND contact_id = ?"));
    query.addBindValue(marked ? 1 : 0);
    query.addBindValue(groupId);
    query.addBindValue(contactId);
    return file_.exec(query) && query.numRowsAffected() == 1;
}

// Members not named are appended in their current order. With members A, B, C, D and ids [C, A],
// the positions become C 1, A 2, B 3, D 4. An id that is not a member updates nothing but still
// uses up a position number. If an id is given twice, its last position wins.
bool AddressBook::setMemberOrder(qint64 groupId, const QList<qint64>& contactIds) {
    QList<qint64> order = contactIds;
    for (const GroupMember& member : members(groupId))
        if (!order.contains(member.contact.id))
            order << member.contact.id;
    return transaction([&] {
        QSqlQuery query(file_.database());
        for (qsizetype i = 0; i < order.size(); ++i) {
            query.prepare(QStringLiteral("UPDATE members SET position = ? WHERE group_id = ? AND contact_id = ?"));
            query.addBindValue(int(i + 1));
            query.addBindValue(groupId);
            query.addBindValue(order[i]);
            if (!file_.exec(query))
                return false;
        }
        return true;
    });
}

} // namespace sorano
