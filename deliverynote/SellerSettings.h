#pragma once

#include "deliverynote/DeliveryNote.h"

#include <QString>

#include <optional>

namespace sorano {

// The delivery notes' own settings, "kivana.ini" in the data folder (UTF-8): the seller in
// [seller] (name, postal_code, address, phone, registration_number, bank, default_tax_rate)
// and in [note] the rounding (down, half_up, up) and whether prices include the tax
// (prices = exclusive | inclusive).
struct NoteSettings {
    Seller seller;
    TaxRounding rounding = TaxRounding::Down;
    PriceMode prices = PriceMode::Exclusive;
};

// The words of kivana.ini and the command line for the rounding and the prices.
QString RoundingWord(TaxRounding rounding);
QString PricesWord(PriceMode prices);
std::optional<PriceMode> PricesFromWord(const QString& word);

QString NoteSettingsPath(const QString& dataFolder);
NoteSettings ReadNoteSettings(const QString& dataFolder);
// False with `error` set when the file cannot be written.
bool WriteNoteSettings(const QString& dataFolder, const NoteSettings& settings, QString* error = nullptr);

// What is wrong with the seller's registration number, in the user's words; empty when it is
// empty or right.
QString RegistrationNumberProblem(const QString& number);
// What is wrong with the seller as set: the registration number, or a registration number
// without the name a qualified invoice must carry; empty when nothing is.
QString SellerProblem(const Seller& seller);

} // namespace sorano
