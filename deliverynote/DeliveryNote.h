#pragma once

#include "deliverynote/Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace sorano {

// The kinds of document the delivery notes make. An invoice becomes a qualified invoice
// (適格請求書) when the seller's registration number is set.
enum class NoteType { DeliveryNote, Invoice, DeliveryNoteAndInvoice };

// Whether the rows' prices include the tax (内税) or not (外税).
enum class PriceMode { Exclusive, Inclusive };

// The consumption-tax rates: the standard 10 % and the reduced 8 %.
inline constexpr int StandardTaxRate = 10;
inline constexpr int ReducedTaxRate = 8;

// One row of goods. The amount is in yen, with or without tax as the document's PriceMode
// says; when the quantity and the unit price are both numbers it is their product (see
// SettleLine).
struct NoteLine {
    QString item;
    QString quantity;  // as written: "2", "1.5", "0.29"
    QString unit;      // "個", "箱", "kg"
    QString unitPrice; // as written: "500", "1,200", "12.5"
    int taxRate = StandardTaxRate;
    qint64 amount = 0;

    bool operator==(const NoteLine&) const = default;
};

// The seller, as the shop set it.
struct Seller {
    QString name;
    QString postalCode;
    QString address;
    QString phone;
    QString registrationNumber; // "T" + 13 digits, or empty
    QString bank;
    int defaultTaxRate = StandardTaxRate;

    bool operator==(const Seller&) const = default;
};

struct NoteRecipient {
    QString postalCode;
    QString address;
    QString name;
    QString phone;

    bool operator==(const NoteRecipient&) const = default;
};

// The honorifics a recipient's name takes: 様 for a person, 御中 for a company.
inline const QString PersonHonorific = QStringLiteral("様");
inline const QString CompanyHonorific = QStringLiteral("御中");

// A delivery note or invoice, as it is printed; once issued, its number is set and it is kept
// unchanged, with the seller and the settings it was issued with.
struct DeliveryNote {
    NoteType type = NoteType::DeliveryNote;
    int number = 0; // 0 until issued
    QDate date;     // the transaction date (取引日): the slip's date, or the one typed
    QDate issuedOn; // the issue date (発行日), set when it is issued
    NoteRecipient recipient;
    QString honorific = PersonHonorific;
    QList<NoteLine> lines;
    Seller seller;
    TaxRounding rounding = TaxRounding::Down;
    PriceMode prices = PriceMode::Exclusive;

    bool operator==(const DeliveryNote&) const = default;
};

// The document's title: 納品書, 請求書, 適格請求書, 納品書兼請求書 (兼適格請求書).
QString NoteTitle(const DeliveryNote& note);

// The document number as printed: "No. 000123".
QString NoteNumberText(int number);

// Whether the document is a qualified invoice (適格請求書): an invoice of a seller with a
// registration number.
bool IsQualifiedInvoice(const DeliveryNote& note);

// Whether a registration number is "T" followed by 13 half-width digits.
bool IsRegistrationNumber(const QString& text);
// A registration number as typed (full-width, lower-case t, blanks and dashes between the
// digits) in its one written form "T1234567890123"; other text is returned trimmed.
QString NormalRegistrationNumber(const QString& typed);

// What a qualified invoice lacks before it may be issued (the seller's name, the
// recipient's name), as one sentence in the user's words; empty when nothing is missing or
// the document is not one.
QString QualifiedInvoiceProblem(const DeliveryNote& note);

// Whether a name looks like a company's (株式会社, (株), 有限会社, …), for which 御中 is suggested.
bool LooksLikeCompany(const QString& name);

// The totals of each rate and of the whole. With tax-exclusive prices, `base` is the rate's
// total without tax and `tax` its tax; with tax-inclusive prices, `base` is the rate's total
// with tax and `tax` the tax inside it (内消費税).
struct RateSum {
    int rate = 0;
    qint64 base = 0;
    qint64 tax = 0;
};
struct NoteSums {
    QList<RateSum> rates; // 10 % first, then 8 %; only the rates in use
    qint64 subtotal = 0;  // the sum of the rows
    qint64 tax = 0;
    qint64 total = 0;     // what is due: the rows plus the tax, or the rows when it is inside
};
// Every row counts, named or not; the tax of each rate is rounded once per document.
NoteSums SumNote(const QList<NoteLine>& lines, TaxRounding rounding, PriceMode prices = PriceMode::Exclusive);
NoteSums SumNote(const DeliveryNote& note);

// The tax of `base` at `rate` percent, rounded as asked.
qint64 TaxOf(qint64 base, int rate, TaxRounding rounding);
// The tax inside `total`, which includes tax at `rate` percent: rate / (100 + rate) of it.
qint64 TaxInside(qint64 total, int rate, TaxRounding rounding);

// What is wrong with a row's quantity, unit price or amount as written, in the user's words;
// empty when each is empty or a number.
QString LineProblem(const NoteLine& line);
// Sets the row's amount to quantity × unit price, rounded once as asked, when both are
// numbers; a row whose quantity is 0 comes to 0. Otherwise the amount stays.
void SettleLine(NoteLine& line, TaxRounding rounding);

} // namespace sorano
