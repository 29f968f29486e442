#pragma once

// The slip's text fields by name. The numbers are fixed: slip files and the companions'
// hand-off files store the fields by them.
namespace sorano::SlipField {

inline constexpr int Count = 71;

// The two party blocks of six fields: party 0 is the recipient, party 1 the sender.
inline constexpr int Recipient = 0;
inline constexpr int Sender = 1;
inline constexpr int PartyFieldCount = 6;
inline constexpr int AddressLineCount = 3;
inline constexpr int PartyFirst(int party) {
    return PartyFieldCount * party;
}
inline constexpr int PostalCode(int party) {
    return PartyFirst(party);
}
inline constexpr int Telephone(int party) {
    return PartyFirst(party) + 1;
}
// Address line 0, 1 or 2 of the party.
inline constexpr int AddressLine(int party, int line) {
    return PartyFirst(party) + 2 + line;
}
inline constexpr int Name(int party) {
    return PartyFirst(party) + 5;
}
inline constexpr int PartyLast(int party) {
    return Name(party);
}

// Dates: two-digit year, month, day of reception; month and day of the others.
inline constexpr int ReceptionYear = 12;
inline constexpr int ReceptionMonth = 13;
inline constexpr int ReceptionDay = 14;
inline constexpr int PlannedMonth = 15;
inline constexpr int PlannedDay = 16;
inline constexpr int WishedMonth = 17;
inline constexpr int WishedDay = 18;

// Item description lines 0 to 2 (line 2 is neither shown nor printed).
inline constexpr int ItemLine(int line) {
    return 19 + line;
}
inline constexpr int Clubs = 22;
inline constexpr int PairMonth = 23;
inline constexpr int PairDay = 24;

// The amounts of the Standard, Collect and Cool slips; what each one means depends on the kind.
inline constexpr int Amount1 = 25;
inline constexpr int Amount2 = 26;
inline constexpr int Amount3 = 27;
inline constexpr int Amount4 = 28; // the Standard total, computed
inline constexpr int OfficeCode1 = 29;
inline constexpr int OfficeCode2 = 30;
inline constexpr int CustomerCode = 31;
inline constexpr int ShopLine1 = 32;
inline constexpr int ShopLine2 = 33;
inline constexpr int PersonInCharge = 34;
inline constexpr int CollectAmount = 35; // computed
inline constexpr int Reserved1 = 36;
inline constexpr int Reserved2 = 37;

// The gift table: six rows of four columns.
inline constexpr int GiftRowCount = 6;
inline constexpr int GiftColumnCount = 4;
enum GiftColumn { ItemName = 0, Quantity = 1, UnitPrice = 2, RowAmount = 3 };
inline constexpr int GiftCell(int row, int column) {
    return 38 + GiftColumnCount * row + column;
}
inline constexpr int GiftFirst = GiftCell(0, ItemName);
inline constexpr int GiftLast = GiftCell(GiftRowCount - 1, RowAmount);
inline constexpr bool IsGiftCell(int field) {
    return field >= GiftFirst && field <= GiftLast;
}
// The column of a gift cell.
inline constexpr int GiftColumnOf(int field) {
    return (field - GiftFirst) % GiftColumnCount;
}

// The gift totals and the gift slip's own boxes.
inline constexpr int GiftSubtotal = 62; // computed
inline constexpr int GiftTax = 63;
inline constexpr int GiftCarriage = 64;
inline constexpr int GiftTotal = 65; // computed
inline constexpr int GiftShop = 66;
inline constexpr int GiftSalesFloor = 67;
inline constexpr int GiftPersonInCharge = 68;
inline constexpr int GiftAcceptedMonth = 69;
inline constexpr int GiftAcceptedDay = 70;

} // namespace sorano::SlipField
