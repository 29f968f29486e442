/*
 * Turns NoteSettings to and from kivana.ini in the data folder through QSettings, and gives the
 * ini words for rounding and price mode. Reading never fails. An unknown or missing value falls
 * back: the tax rate to the standard one, rounding to Down and prices to Exclusive. Writing
 * reports failure through the QSettings status after sync. The two Problem functions check the
 * seller before use, the registration number's form first and then the name it requires.
 */
#include "deliverynote/SellerSettings.h"

#include <QSettings>

namespace sorano {

QString RoundingWord(TaxRounding rounding) {
    switch (rounding) {
    case TaxRounding::HalfUp:
        return QStringLiteral("half_up");
    case TaxRounding::Up:
        return QStringLiteral("up");
    case TaxRounding::Down:
        // Down leaves the switch, and so does any value outside the enum, so both write "down".
        break;
    }
    return QStringLiteral("down");
}

QString PricesWord(PriceMode prices) {
    return prices == PriceMode::Inclusive ? QStringLiteral("inclusive") : QStringLiteral("exclusive");
}

// Matching is exact and case-sensitive. Any other word gives nothing, and the reader then uses
// Exclusive.
std::optional<PriceMode> PricesFromWord(const QString& word) {
    if (word == u"inclusive")
        return PriceMode::Inclusive;
    if (word == u"exclusive")
        return PriceMode::Exclusive;
    return std::nullopt;
}

QString NoteSettingsPath(const QString& dataFolder) { return dataFolder + QStringLiteral("/kivana.ini"); }

NoteSettings ReadNoteSettings(const QString& dataFolder) {
    QSettings ini(NoteSettingsPath(dataFolder), QSettings::IniFormat);
    NoteSettings settings;
    Seller& s = settings.seller;
    ini.beginGroup(QStringLiteral("seller"));
    s.name = ini.value(QStringLiteral("name")).toString();
    s.postalCode = ini.value(QStringLiteral("postal_code")).toString();
    s.address = ini.value(QStringLiteral("address")).toString();
    s.phone = ini.value(QStringLiteral("phone")).toString();
    // The registration number is normalised as it is read, so later checks see the normal form
    // whatever was typed into the file.
    s.registrationNumber = NormalRegistrationNumber(ini.value(QStringLiteral("registration_number")).toString());
    s.bank = ini.value(QStringLiteral("bank")).toString();
    const int rate = ini.value(QStringLiteral("default_tax_rate"), StandardTaxRate).toInt();
    // Any value other than the reduced rate, such as 5 or text, reads as the standard rate.
    s.defaultTaxRate = rate == ReducedTaxRate ? ReducedTaxRate : StandardTaxRate;
    ini.endGroup();
    // After endGroup the key "note/rounding" refers to the [note] group. Any word other than
    // half_up or up reads as Down.
    const QString rounding = ini.value(QStringLiteral("note/rounding")).toString();
    settings.rounding = rounding == QStringLiteral("half_up") ? TaxRounding::HalfUp
                        : rounding == QStringLiteral("up")    ? TaxRounding::Up
                                                              : TaxRounding::Down;
    settings.prices = PricesFromWord(ini.value(QStringLiteral("note/prices")).toString().trimmed())
                          .value_or(PriceMode::Exclusive);
    return settings;
}

bool WriteNoteSettings(const QString& dataFolder, const NoteSettings& settings, QString* error) {
    QSettings ini(NoteSettingsPath(dataFolder), QSettings::IniFormat);
    const Seller& s = settings.seller;
    ini.beginGroup(QStringLiteral("seller"));
    ini.setValue(QStringLiteral("name"), s.name);
    ini.setValue(QStringLiteral("postal_code"), s.postalCode);
    ini.setValue(QStringLiteral("address"), s.address);
    ini.setValue(QStringLiteral("phone"), s.phone);
    ini.setValue(QStringLiteral("registration_number"), s.registrationNumber);
    ini.setValue(QStringLiteral("bank"), s.bank);
    ini.setValue(QStringLiteral("default_tax_rate"), s.defaultTaxRate);
    ini.endGroup();
    ini.setValue(QStringLiteral("note/rounding"), RoundingWord(settings.rounding));
    ini.setValue(QStringLiteral("note/prices"), PricesWord(settings.prices));
    // sync() flushes to disk now, so status() reflects whether the write really succeeded.
    ini.sync();
    if (ini.status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("%1 に書き込めませんでした。").arg(NoteSettingsPath(dataFolder));
        return false;
    }
    return true;
}

QString RegistrationNumberProblem(const QString& number) {
    // An empty number is accepted, since a seller may issue without registration.
    if (number.isEmpty() || IsRegistrationNumber(number))
        return {};
    return QStringLiteral("登録番号は T と13桁の数字です（例: T1234567890123）。");
}

QString SellerProblem(const Seller& seller) {
    // The number's form is checked first, so a malformed number is reported before a missing name.
    if (QString problem = RegistrationNumberProblem(seller.registrationNumber); !problem.isEmpty())
        return problem;
    if (!seller.registrationNumber.isEmpty() && seller.name.trimmed().isEmpty())
        return QStringLiteral("登録番号を使うには発行元の名前が必要です。適格請求書には発行元の名前が載ります。");
    return {};
}

} // namespace sorano
