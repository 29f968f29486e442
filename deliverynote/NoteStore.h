#pragma once

#include "deliverynote/DeliveryNote.h"
#include "storage/SqliteFile.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace sorano {

class Clock;

// The delivery notes' own file, "kivana.sqlite" in the data folder: the rate last chosen for
// each item name, and every issued document with its number, kept as it was printed.
class NoteStore {
public:
    explicit NoteStore(const Clock& clock);
    bool open(const QString& path);
    QString error() const { return file_.error(); }

    // The rate last chosen for an item (8 or 10), if any.
    std::optional<int> rateFor(const QString& item) const;
    bool setRate(const QString& item, int rate);
    // Gives each line without a remembered rate the default, and each with one, that rate.
    void applyRates(QList<NoteLine>& lines, int defaultRate) const;

    // The number the next document takes unless another is asked for.
    int nextNumber() const;
    // Delivers an issued document (to a PDF file or a printer): nothing when it went out, else
    // the reason.
    using Delivery = std::function<std::optional<QString>(const DeliveryNote& issued)>;
    struct Issue {
        std::optional<DeliveryNote> note; // the issued note, or nothing when it was not issued
        QString outputFailure;            // why the delivery failed, when it did
    };
    // Issues a document: with the number it asks for when that is free, else with the next
    // number; delivers it with that number, and keeps it only when the delivery succeeded, so
    // that a failed output uses up no number. Other programs issuing at the same time wait.
    Issue issue(DeliveryNote note, const Delivery& deliver = {});
    std::optional<DeliveryNote> document(int number) const;

    struct Issued {
        int number = 0;
        QDateTime issuedAt;
        QString title;
        QString recipient;
        qint64 total = 0;
    };
    // The documents issued, the newest first.
    QList<Issued> issued(int limit = 200) const;

private:
    const Clock& clock_;
    SqliteFile file_;
};

} // namespace sorano
