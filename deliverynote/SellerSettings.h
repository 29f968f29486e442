#pragma once

#include "deliverynote/DeliveryNote.h"

#include <QString>

namespace sorano {

// The delivery notes' own settings, "kivana.ini" in the data folder (UTF-8): the seller in
// [seller] (name, postal_code, address, phone, registration_number, bank, default_tax_rate)
// and the tax rounding in [note].
struct NoteSettings {
    Seller seller;
    TaxRounding rounding = TaxRounding::Down;
};

QString NoteSettingsPath(const QString& dataFolder);
NoteSettings ReadNoteSettings(const QString& dataFolder);
// False with `error` set when the file cannot be written.
bool WriteNoteSettings(const QString& dataFolder, const NoteSettings& settings, QString* error = nullptr);

// What is wrong with the seller's registration number, in the user's words; empty when it is
// empty or right.
QString RegistrationNumberProblem(const QString& number);

} // namespace sorano
