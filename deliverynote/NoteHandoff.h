#pragma once

#include "deliverynote/DeliveryNote.h"

#include <QString>

#include <optional>

namespace sorano {

// What Sorano handed over for a delivery note: "fromSR.sys" (the reception date and the
// recipient) and, only when it was written with this "fromSR.sys" and not before it,
// "kv_gift.sys" (the gift rows). An older "kv_gift.sys" left from an earlier gift slip is not
// read, so its rows never reach an unrelated note.
struct NoteHandoff {
    QDate date;
    NoteRecipient recipient;
    QList<NoteLine> lines; // item, quantity, unit price and amount; the rate is not set here
};

// Nothing when "fromSR.sys" is missing or not such a file.
std::optional<NoteHandoff> ReadNoteHandoff(const QString& dataFolder);

} // namespace sorano
