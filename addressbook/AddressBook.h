#pragma once

#include "addressbook/Contact.h"
#include "storage/ServerSettings.h"
#include "storage/SqlStore.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace sorano {

class Clock;

// The address book: contacts, the shop's own address and groups, kept in "addressbook.sqlite"
// in the data folder. Every change is one transaction, so the file is never half written.
class AddressBook {
public:
    explicit AddressBook(const Clock& clock);
    ~AddressBook();

    // Opens the file (created when missing). False with error() set when it cannot be used.
    bool open(const QString& path);
    // Opens the book on a shop's shared server; false, with error() saying so, when it cannot
    // be reached.
    bool openServer(const ServerSettings& settings);
    QString error() const { return conflict_.isEmpty() && store_ ? store_->error() : conflict_; }

    // The contacts whose name, furigana, company, address, postal code or telephone number hold
    // every word of `search` (all when empty), by furigana (the name where there is none), then
    // name; at most `limit` of them (all when negative) after skipping `offset`: a page.
    QList<Contact> contacts(const QString& search = {}, int limit = -1, int offset = 0) const;
    std::optional<Contact> contact(qint64 id) const;
    // Stores a new contact; its id, or 0 when it could not be stored.
    qint64 addContact(const Contact& contact);
    bool updateContact(const Contact& contact);
    // Removes a contact and its places in groups; the last removal can be undone.
    bool removeContact(qint64 id);
    bool canUndoRemove() const { return removed_.has_value(); }
    bool undoRemove();
    // The contact with the same name and postal code, if there is one.
    std::optional<Contact> findDuplicate(const QString& name, const QString& postalCode) const;

    // Every contact of that name and postal code, oldest first.
    QList<Contact> contactsWith(const QString& name, const QString& postalCode) const;
    std::optional<Contact> ownContact() const;
    bool setOwnContact(qint64 id);

    QList<ContactGroup> groups() const;
    std::optional<ContactGroup> group(const QString& name) const;
    // A new group, numbered one past the highest number in use.
    std::optional<ContactGroup> createGroup(const QString& name);
    bool removeGroup(qint64 groupId);
    // False when the name is empty or another group has it.
    bool renameGroup(qint64 groupId, const QString& name);
    QList<GroupMember> members(qint64 groupId) const;
    // Puts a contact at the end of a group (a contact already there keeps its place and takes
    // the new mark).
    bool addMember(qint64 groupId, qint64 contactId, bool marked);
    bool removeMember(qint64 groupId, qint64 contactId);
    bool setMarked(qint64 groupId, qint64 contactId, bool marked);
    // Marks, or clears the mark of, every member of the group.
    bool setAllMarked(qint64 groupId, bool marked);
    // The group's members in this order; members not named keep their order after them.
    bool setMemberOrder(qint64 groupId, const QList<qint64>& contactIds);

    // Runs several changes as one: all of them or none.
    // Runs `work` as one change: every contact it adds or changes takes the one moment the
    // change began (an import of 100,000 rows asks the clock once, not once a row).
    bool transaction(const std::function<bool()>& work);

private:
    struct Removed {
        Contact contact;
        struct Place {
            qint64 groupId;
            int position;
            bool marked;
        };
        QList<Place> places;
    };

    // When a change happens: the moment its transaction began, else now.
    QDateTime changeTime() const;

    const Clock& clock_;
    std::unique_ptr<SqlStore> store_;
    QString conflict_; // why the last change was refused, when another copy changed first
    std::optional<Removed> removed_;
    QDateTime changeTime_; // while a transaction runs
};

} // namespace sorano
