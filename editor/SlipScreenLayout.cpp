/*
 * Picks the input mode of each slip field. The two office codes and the customer code take no
 * input, and gift-table cells follow their column. A listed set of fields is narrow: both parties'
 * postal codes and telephones, plus several inclusive field ranges. Every other field is kana.
 */
#include "editor/SlipScreenLayout.h"

#include "core/SlipFields.h"

namespace sorano::screen {

InputMode FieldInputMode(int field) {
    using namespace SlipField;
    if (field == OfficeCode1 || field == OfficeCode2 || field == CustomerCode)
        return InputMode::Off;
    // In the gift table, only the item-name column takes kana; the other columns are narrow.
    if (IsGiftCell(field))
        return GiftColumnOf(field) == ItemName ? InputMode::Kana : InputMode::Narrow;
    const bool narrow =
        field == PostalCode(Recipient) || field == Telephone(Recipient) ||
        field == PostalCode(Sender) || field == Telephone(Sender) ||
        (field >= ReceptionYear && field <= WishedDay) || (field >= Clubs && field <= Amount4) ||
        field == CollectAmount || (field >= GiftSubtotal && field <= GiftTotal) ||
        field == GiftAcceptedMonth || field == GiftAcceptedDay;
    return narrow ? InputMode::Narrow : InputMode::Kana;
}

} // namespace sorano::screen
