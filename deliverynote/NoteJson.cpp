/*
 * Turns a DeliveryNote into compact JSON and back. Type and rounding are stored as their enum
 * integers, so reordering NoteType or TaxRounding changes how kept documents read. The price mode
 * is stored as a word, and amounts as decimal strings. NoteFromJson rejects a document whose type,
 * rounding, row count, row rate or row amount is out of range; other missing fields take defaults.
 */
#include "deliverynote/NoteJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace sorano {

namespace {

// Documents kept before unit prices were kept as written have "0" for a row without one.
QString UnitPriceOf(const QJsonValue& value) {
    const QString text = value.toString();
    // Every stored "0" comes back empty, whatever the document's age.
    return text == u"0" ? QString() : text;
}

} // namespace

QByteArray NoteToJson(const DeliveryNote& note) {
    QJsonArray lines;
    for (const NoteLine& line : note.lines)
        lines.append(QJsonObject{{"item", line.item},
                                 {"quantity", line.quantity},
                                 {"unit", line.unit},
                                 {"unit_price", line.unitPrice},
                                 {"tax_rate", line.taxRate},
                                 {"amount", QString::number(line.amount)}});
    const Seller& s = note.seller;
    const QJsonObject object{
        {"type", int(note.type)},
        {"number", note.number},
        {"date", note.date.toString(Qt::ISODate)},
        {"issued_on", note.issuedOn.toString(Qt::ISODate)},
        {"rounding", int(note.rounding)},
        {"prices", note.prices == PriceMode::Inclusive ? "inclusive" : "exclusive"},
        {"honorific", note.honorific},
        {"recipient", QJsonObject{{"postal_code", note.recipient.postalCode},
                                  {"address", note.recipient.address},
                                  {"name", note.recipient.name},
                                  {"phone", note.recipient.phone}}},
        {"seller", QJsonObject{{"name", s.name},
                               {"postal_code", s.postalCode},
                               {"address", s.address},
                               {"phone", s.phone},
                               {"registration_number", s.registrationNumber},
                               {"bank", s.bank},
                               {"default_tax_rate", s.defaultTaxRate}}},
        {"lines", lines}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<DeliveryNote> NoteFromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject o = document.object();
    // A missing or non-integer type or rounding gives -1, which the range check below rejects. The
    // upper bounds are the last enumerators, so the check depends on the enums' order.
    const int type = o.value("type").toInt(-1);
    const int rounding = o.value("rounding").toInt(-1);
    if (type < 0 || type > int(NoteType::DeliveryNoteAndInvoice) || rounding < 0 ||
        rounding > int(TaxRounding::Up))
        return std::nullopt;
    DeliveryNote note;
    note.type = NoteType(type);
    note.rounding = TaxRounding(rounding);
    // Fields past the checks are lenient: a missing number is 0, a missing or malformed date gives
    // an invalid QDate, and a missing honorific or default rate takes PersonHonorific or
    // StandardTaxRate.
    note.number = o.value("number").toInt();
    note.date = QDate::fromString(o.value("date").toString(), Qt::ISODate);
    note.issuedOn = QDate::fromString(o.value("issued_on").toString(), Qt::ISODate);
    note.prices = o.value("prices").toString() == u"inclusive" ? PriceMode::Inclusive : PriceMode::Exclusive;
    note.honorific = o.value("honorific").toString(PersonHonorific);
    const QJsonObject r = o.value("recipient").toObject();
    note.recipient = {r.value("postal_code").toString(), r.value("address").toString(),
                      r.value("name").toString(), r.value("phone").toString()};
    const QJsonObject s = o.value("seller").toObject();
    note.seller = {s.value("name").toString(), s.value("postal_code").toString(),
                   s.value("address").toString(), s.value("phone").toString(),
                   s.value("registration_number").toString(), s.value("bank").toString(),
                   s.value("default_tax_rate").toInt(StandardTaxRate)};
    const QJsonArray lines = o.value("lines").toArray();
    if (lines.size() > MaxNoteLines)
        return std::nullopt;
    // yen reads the amount text as a whole number, and text that is not one gives 0. The fits flag
    // is cleared when the value lies outside ±MaxYen, and it is never set back once false.
    const auto yen = [](const QJsonValue& value, bool& fits) {
        const qint64 amount = value.toString().toLongLong();
        fits = fits && amount >= -MaxYen && amount <= MaxYen;
        return amount;
    };
    for (const QJsonValue& value : lines) {
        const QJsonObject l = value.toObject();
        const int rate = l.value("tax_rate").toInt();
        // A row rate that is neither the standard nor the reduced one, or an out-of-range amount,
        // rejects the whole document, not just that row.
        bool fits = rate == StandardTaxRate || rate == ReducedTaxRate;
        note.lines.append({l.value("item").toString(), l.value("quantity").toString(),
                           l.value("unit").toString(), UnitPriceOf(l.value("unit_price")), rate,
                           yen(l.value("amount"), fits)});
        if (!fits)
            return std::nullopt;
    }
    return note;
}

} // namespace sorano
