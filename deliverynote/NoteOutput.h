#pragma once

#include "deliverynote/DeliveryNote.h"

#include <QString>

#include <optional>

namespace sorano {

class NoteStore;
struct NoteHandoff;
struct NoteSettings;

// A new note from what Sorano handed over: the recipient, the date (today when the slip has
// none) and the rows, each at the rate last chosen for its item, else the default rate.
DeliveryNote DraftNote(const NoteHandoff& handoff, const NoteSettings& settings,
                       const NoteStore& store, NoteType type, const QDate& today);

// Where a note goes: a PDF file, or an installed printer.
struct NoteDestination {
    QString pdfPath;
    QString printerName;
};

// Draws the note on the destination and ends the document; the reason when it fails.
std::optional<QString> DeliverNote(const DeliveryNote& note, const NoteDestination& destination);

} // namespace sorano
