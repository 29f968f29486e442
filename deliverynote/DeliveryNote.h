#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace sorano {

// The kinds of document the delivery notes make. An invoice becomes a qualified invoice
// (適格請求書) when the seller's registration number is set.
enum class NoteType { DeliveryNote, Invoice, DeliveryNoteAndInvoice };

// How the tax of each rate is rounded, once per rate per document.
enum class TaxRounding { Down, HalfUp, Up };

// The consumption-tax rates: the standard 10 % and the reduced 8 %.
inline constexpr int StandardTaxRate = 10;
inline constexpr int ReducedTaxRate = 8;

// One row of goods: tax-exclusive amounts in yen.
struct NoteLine {
    QString item;
    QString quantity; // as written: "2", "1.5"
    QString unit;     // "個", "箱", "kg"
    qint64 unitPrice = 0;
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

// A delivery note or invoice, as it is printed; once issued, its number is set and it is kept
// unchanged.
struct DeliveryNote {
    NoteType type = NoteType::DeliveryNote;
    int number = 0; // 0 until issued
    QDate date;
    NoteRecipient recipient;
    QList<NoteLine> lines;
    Seller seller;
    TaxRounding rounding = TaxRounding::Down;

    bool operator==(const DeliveryNote&) const = default;
};

// The document's title: 納品書, 請求書, 適格請求書, 納品書兼請求書 (兼適格請求書).
QString NoteTitle(const DeliveryNote& note);

// The document number as printed: "No. 000123".
QString NoteNumberText(int number);

// Whether a registration number is "T" followed by 13 half-width digits.
bool IsRegistrationNumber(const QString& text);

// The tax-exclusive total of each rate, its tax, and the whole.
struct RateSum {
    int rate = 0;
    qint64 base = 0;
    qint64 tax = 0;
};
struct NoteSums {
    QList<RateSum> rates; // 10 % first, then 8 %; only the rates in use
    qint64 subtotal = 0;
    qint64 tax = 0;
    qint64 total = 0;
};
NoteSums SumNote(const QList<NoteLine>& lines, TaxRounding rounding);

// The tax of `base` at `rate` percent, rounded as asked.
qint64 TaxOf(qint64 base, int rate, TaxRounding rounding);

// A yen amount with thousands separators: "1,410".
QString YenText(qint64 amount);

// The largest amount a note takes, in yen, and the most rows: sums and tax stay far inside
// 64 bits whatever a file or the user gives.
inline constexpr qint64 MaxYen = 999'999'999'999;
inline constexpr int MaxNoteLines = 1000;

// A number as typed on a slip ("1,000", "１０００", "¥500", "500円"): its whole yen; 0 when it is
// not a number or beyond MaxYen.
qint64 YenValue(const QString& text);

// Quantity times unit price, in whole yen; 0 when the quantity is not a number or the product
// is beyond MaxYen.
qint64 LineAmount(const QString& quantity, qint64 unitPrice);

} // namespace sorano
