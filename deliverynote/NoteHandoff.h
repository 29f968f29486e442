#pragma once

#include "deliverynote/DeliveryNote.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace sorano {

// What Sorano handed over for a delivery note: "fromSR.sys" (the reception date and the
// recipient) and, only when it was written with this "fromSR.sys" and not before it,
// "kv_gift.sys" (the gift rows and the gift table's totals). An older "kv_gift.sys" left from
// an earlier gift slip is not read, so its rows never reach an unrelated note.
struct NoteHandoff {
    QDate date;          // invalid when the slip has no date, or one that cannot be read
    QString unreadDate;  // the slip's date as written, when it cannot be read
    NoteRecipient recipient;
    QList<NoteLine> lines;   // item, quantity, unit price and amount; the rate is not set here
    QList<NoteLine> charges; // the charges of the gift table (送料), at the standard rate
    std::optional<qint64> slipTotal; // the gift table's 合計, when it is given
    // What could not be read, each naming its file and row, in the user's words.
    QStringList warnings;
};

// Nothing when "fromSR.sys" is missing or not such a file.
std::optional<NoteHandoff> ReadNoteHandoff(const QString& dataFolder);

} // namespace sorano
