#pragma once

#include "deliverynote/DeliveryNote.h"
#include "storage/ServerSettings.h"
#include "storage/SqlStore.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sorano {

class Clock;

// The delivery notes' own store: the rate last chosen for each item name, and every issued
// document with its number, kept as it was printed. It is the file "kivana.sqlite" in the
// data folder, or a shop's shared server, where the stations' numbers never meet.
class NoteStore {
public:
    explicit NoteStore(const Clock& clock);
    ~NoteStore();
    // The SQLite file at `path`.
    bool open(const QString& path);
    // The shared server: false, with error() saying so, when it cannot be reached.
    bool openServer(const ServerSettings& settings);
    QString error() const;

    // The rate last chosen for an item (8 or 10), if any.
    std::optional<int> rateFor(const QString& item) const;
    bool setRate(const QString& item, int rate);
    // Gives each line without a remembered rate the default, and each with one, that rate.
    void applyRates(QList<NoteLine>& lines, int defaultRate) const;

    // The number the next document takes unless another is asked for: one above the highest
    // issued.
    int nextNumber() const;
    // Whether a document with this number has been issued.
    bool isIssued(int number) const;
    // Delivers an issued document (to a PDF file or a printer): nothing when it went out, else
    // the reason.
    using Delivery = std::function<std::optional<QString>(const DeliveryNote& issued)>;
    struct Issue {
        std::optional<DeliveryNote> note; // the issued note, or nothing when it was not issued
        QString outputFailure;            // why the delivery failed, when it did
    };
    // Issues a document, dated today: with the number it asks for when that is free, else with
    // the next number; delivers it with that number, and keeps it only when the delivery
    // succeeded, so that a failed output uses up no number. Other programs issuing at the same
    // time wait. Choosing a number below the highest issued is the caller's question to ask.
    Issue issue(DeliveryNote note, const Delivery& deliver = {});
    std::optional<DeliveryNote> document(int number) const;

    struct Issued {
        int number = 0;
        QDate date; // the transaction date printed on it
        QDateTime issuedAt;
        QString title;
        QString recipient;
        qint64 total = 0;
    };
    // A search of the register: every condition set must hold. The customer's words are each
    // found in the recipient's name or address, spelt as SearchKey compares them.
    struct Search {
        std::optional<int> number;
        QString customer;
        QDate from; // transaction dates, both ends included
        QDate to;
        std::optional<qint64> minTotal;
        std::optional<qint64> maxTotal;
    };
    // The documents the search finds, the highest number first; at most `limit` of them
    // (all when it is negative), after the first `offset`.
    QList<Issued> find(const Search& search, int limit = -1, int offset = 0) const;
    int count(const Search& search) const;
    // The newest documents.
    QList<Issued> issued(int limit = 200) const { return find({}, limit); }

private:
    bool fillRegisterColumns();

    const Clock& clock_;
    std::unique_ptr<SqlStore> store_;
};

} // namespace sorano
