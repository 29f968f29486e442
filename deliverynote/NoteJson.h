#pragma once

#include "deliverynote/DeliveryNote.h"

#include <QByteArray>

#include <optional>

namespace sorano {

// An issued document as it is kept, so that it can be reopened and printed unchanged: JSON
// of every value printed. Nothing when the bytes are not such a document.
QByteArray NoteToJson(const DeliveryNote& note);
std::optional<DeliveryNote> NoteFromJson(const QByteArray& json);

} // namespace sorano
