#pragma once

#include "deliverynote/DeliveryNote.h"

#include <QString>

#include <optional>

namespace sorano {

class NoteStore;
struct NoteHandoff;
struct NoteSettings;

// A new note from what Sorano handed over: the recipient (御中 when the name looks like a
// company's, else 様), the date (today when the slip has none, none when it cannot be read),
// the rows, each at the rate last chosen for its item, else the default rate, with their
// amounts settled, then the slip's charges at the standard rate.
DeliveryNote DraftNote(const NoteHandoff& handoff, const NoteSettings& settings,
                       const NoteStore& store, NoteType type, const QDate& today);

// When the gift table's 合計 differs from the note's total: a sentence that says by how much;
// else empty.
QString SlipTotalRemark(const NoteHandoff& handoff, const DeliveryNote& note);

// Where a note goes: a PDF file, or an installed printer.
struct NoteDestination {
    QString pdfPath;
    QString printerName;
};

// Draws the note on the destination and ends the document; the reason when it fails.
std::optional<QString> DeliverNote(const DeliveryNote& note, const NoteDestination& destination);

} // namespace sorano
