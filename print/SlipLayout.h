#pragma once

// The places of the slip's texts and marks on the courier's preprinted form, in millimetres
// from the layout origin (X0, Y0), with the font sizes in points and the widths that texts are
// fitted into. Grouped by block in the order a page is drawn.

#include "core/OptionSets.h"
#include "core/SlipKind.h"

#include <array>

namespace sorano::layout {

// Sets of slip kinds.
using KindSet = unsigned;
inline constexpr KindSet StandardKind = 1u << 0;
inline constexpr KindSet GiftKind = 1u << 1;
inline constexpr KindSet CollectKind = 1u << 2;
inline constexpr KindSet CoolKind = 1u << 3;
inline constexpr KindSet AllKinds = StandardKind | GiftKind | CollectKind | CoolKind;
inline constexpr KindSet NotGift = StandardKind | CollectKind | CoolKind;

inline constexpr bool Includes(KindSet set, SlipKind kind) {
    return (set & (1u << SlipKindCode(kind))) != 0;
}

// The origin: the offsets of the settings panel moved by these constants.
inline constexpr double OriginXMm = -23.5;
inline constexpr double OriginYMm = 3;

// A field printed as typed.
struct FieldSpot {
    int field;
    double xMm;
    double yMm;
};

// A text fitted into a width: start size and limit.
struct Fit {
    double startSize;
    double limitMm;
};

// --- Recipient block (size 22) ---
inline constexpr double RecipientSize = 22;
inline constexpr double RecipientPostalY = 8.5;
inline constexpr double RecipientPostalFirstX = 45.5; // boxes 1-3
inline constexpr double RecipientPostalSecondX = 70;  // boxes 4-7
inline constexpr double RecipientPostalPitch = 19.0 / 3.0;
inline constexpr double RecipientPhoneX = 44.5;
inline constexpr double RecipientPhoneY = 20;
inline constexpr double RecipientPhonePitch = 50.0 / 11.0;
inline constexpr double AddressX = 41;
inline constexpr std::array<double, 3> RecipientAddressY{32, 40.5, 49};
inline constexpr Fit RecipientAddressFit{11, 55};
inline constexpr double RecipientNameY = 56.5;
inline constexpr Fit RecipientNameFit{14, 50};

// --- Sender block (size 20) ---
inline constexpr double SenderSize = 20;
inline constexpr double SenderPostalY = 63.5;
inline constexpr double SenderPostalFirstX = 45.5;
inline constexpr double SenderPostalSecondX = 71;
inline constexpr double SenderPostalPitch = 7.5;
inline constexpr double SenderPhoneY = 72;
inline constexpr std::array<double, 3> SenderPhonePartX{44, 64, 83};
inline constexpr double SenderPhoneWholeX = 45;
inline constexpr double SenderAddress1Y = 83;
inline constexpr Fit SenderAddress1Fit{11, 55};
inline constexpr std::array<double, 2> SenderAddressTwoLinesY{88.5, 92.7};
inline constexpr Fit SenderAddressTwoLinesFit{9, 55};
inline constexpr double SenderAddressOneLineY = 90.75;
inline constexpr Fit SenderAddressOneLineFit{11, 55};
inline constexpr double SenderNameY = 99.5;
inline constexpr Fit SenderNameFit{11, 50};
inline constexpr double NameWidthMm = 50; // names are centred in this width when asked

// --- Dates and shared fields ---
inline constexpr double SmallSize = 11;
inline constexpr std::array<FieldSpot, 5> ReceptionAndPlannedDates{
    {{12, 108, 94}, {13, 117, 94}, {14, 126, 94}, {15, 112, 100.5}, {16, 124, 100.5}}};
inline constexpr double GiftAcceptanceSize = 18;
inline constexpr std::array<FieldSpot, 2> GiftAcceptanceDate{{{69, 195, 19}, {70, 201, 27}}};
inline constexpr double WishedDateSize = 22;
inline constexpr std::array<FieldSpot, 2> WishedDate{{{17, 117, 20}, {18, 130.5, 20}}};
inline constexpr std::array<FieldSpot, 3> Clubs{{{22, 145, 53}, {23, 167, 51}, {24, 173, 53}}};
inline constexpr std::array<FieldSpot, 3> OfficeCodes{
    {{29, 105, 79}, {30, 122, 79}, {31, 105, 87}}};

// --- Item names (all kinds but Gift): fields 19-21 measured together, 21 not printed ---
inline constexpr std::array<FieldSpot, 2> ItemNames{{{19, 103, 37}, {20, 103, 42}}};
inline constexpr Fit ItemNamesFit{11, 70};

// --- Handling shop (Standard and Cool) ---
inline constexpr double ShopX = 163;
inline constexpr std::array<double, 2> StandardShopY{79, 84};
inline constexpr std::array<double, 2> CoolShopY{70, 75};
inline constexpr Fit ShopFit{11, 26};
inline constexpr FieldSpot CoolPersonInCharge{34, 163, 87};
inline constexpr Fit PersonInChargeFit{11, 26};

// --- Gift item table and totals: one column of ten lines ---
inline constexpr double GiftFirstLineY = 37 - 4.25; // row 0
inline constexpr double GiftLinePitch = 4.25;
inline constexpr double GiftItemX = 103;
inline constexpr Fit GiftItemFit{11, 37};
// Number columns: x, padded width in characters, fit.
struct NumberColumn {
    double xMm;
    int width;
    Fit fit;
};
inline constexpr NumberColumn GiftQuantity{143, 3, {11, 7}};
inline constexpr NumberColumn GiftUnitPrice{150.5, 5, {11, 11}};
inline constexpr NumberColumn GiftAmount{162.5, 7, {11, 16}};
struct FittedSpot {
    int field;
    double xMm;
    double yMm;
    Fit fit;
};
inline constexpr std::array<FittedSpot, 3> GiftShop{
    {{66, 103, 64, {11, 43}}, {67, 108, 71, {11, 14}}, {68, 131.5, 71, {11, 14}}}};

// --- Amounts 25-28 (all kinds but Gift) ---
inline constexpr NumberColumn Amount{145, 7, {11, 16}};
inline constexpr double AmountFirstY = 63;
inline constexpr double AmountPitch = 5.3125;

// --- Collect amount 35 ---
inline constexpr double CollectAmountSize = 14;
inline constexpr double CollectAmountX = 163;
inline constexpr double CollectAmountY = 84;
inline constexpr double CollectAmountPitch = 5;
inline constexpr int CollectAmountBoxes = 6;

// --- Option marks ---
inline constexpr char16_t Circle = u'○';
inline constexpr char16_t Tick = u'∨';

struct MarkSpot {
    OptionArray array;
    int member;
    double xMm;
    double yMm;
};

// A block of marks for some kinds: the font size it sets (0 keeps the size in force), the
// mark, and the place of each member that has one.
struct MarkBlock {
    KindSet kinds;
    double size;
    char16_t mark;
    const MarkSpot* spots;
    int spotCount;
};

inline constexpr MarkSpot GiftSizeSpots[] = {
    {OptionArray::Option1, 6, 179.5, 67.5},  {OptionArray::Option1, 7, 183.5, 67.5},
    {OptionArray::Option1, 8, 187.7, 67.5},  {OptionArray::Option1, 9, 179.5, 71.5},
    {OptionArray::Option1, 10, 183.5, 71.5}, {OptionArray::Option1, 11, 187.7, 71.5}};
inline constexpr MarkSpot SizeSpots[] = {
    {OptionArray::Option1, 0, 104.5, 62}, {OptionArray::Option1, 1, 114.5, 62},
    {OptionArray::Option1, 2, 124.5, 62}, {OptionArray::Option1, 3, 104.5, 68},
    {OptionArray::Option1, 4, 114.5, 68}, {OptionArray::Option1, 5, 124.5, 68}};
inline constexpr MarkSpot TimeSlotSpots[] = {
    {OptionArray::Option2, 0, 179.5, 8},    {OptionArray::Option2, 1, 179.5, 16.5},
    {OptionArray::Option2, 2, 179.5, 24.5}, {OptionArray::Option2, 3, 179.5, 33},
    {OptionArray::Option2, 4, 179.5, 41.5}, {OptionArray::Option2, 5, 179.5, 50}};
inline constexpr MarkSpot GolfSkiAirportSpots[] = {{OptionArray::Option4, 0, 102.5, 51},
                                                   {OptionArray::Option4, 1, 113.5, 51},
                                                   {OptionArray::Option4, 2, 123, 51}};
inline constexpr MarkSpot StandardCoolTypeSpots[] = {{OptionArray::Option6, 1, 166, 66},
                                                     {OptionArray::Option6, 2, 179.5, 66}};
inline constexpr MarkSpot CollectCoolTypeSpots[] = {{OptionArray::Option6, 1, 173, 58.5},
                                                    {OptionArray::Option6, 2, 183, 58.5}};
inline constexpr MarkSpot GiftCoolTypeSpots[] = {{OptionArray::Option6, 3, 179.5, 60},
                                                 {OptionArray::Option6, 4, 186.5, 60}};

// Marks before the receipt-service tick.
inline constexpr MarkBlock MarksBeforeReceipt[] = {
    {GiftKind, 12, Circle, GiftSizeSpots, 6},
    {NotGift, 22, Circle, SizeSpots, 6},
    {AllKinds, 22, Tick, TimeSlotSpots, 6},
    {StandardKind, 0, Circle, GolfSkiAirportSpots, 3},
    {StandardKind, 22, Tick, StandardCoolTypeSpots, 2},
    {CollectKind, 22, Circle, CollectCoolTypeSpots, 2},
    {GiftKind, 14, Circle, GiftCoolTypeSpots, 2},
};

// The receipt-service tick (Standard and Cool), at the size in force.
inline constexpr KindSet ReceiptServiceKinds = StandardKind | CoolKind;
inline constexpr double ReceiptServiceX = 162.5;
inline constexpr double ReceiptServiceY = 58.5;

inline constexpr double LaterMarksSize = 16; // set for every kind after the tick

inline constexpr MarkSpot PaymentSpots[] = {{OptionArray::Option8, 0, 117, 53},
                                            {OptionArray::Option8, 1, 131.5, 53},
                                            {OptionArray::Option8, 2, 158.5, 53}};
inline constexpr MarkSpot CollectPickupSpots[] = {{OptionArray::Option3, 0, 103.5, 57.5},
                                                  {OptionArray::Option3, 1, 115, 57.5}};
inline constexpr MarkSpot PickupSpots[] = {{OptionArray::Option3, 0, 102.5, 57.5},
                                           {OptionArray::Option3, 1, 111, 57.5}};
inline constexpr MarkSpot SettlementSpots[] = {
    {OptionArray::Option5, 0, 118, 57.5},   {OptionArray::Option5, 1, 123.5, 57.5},
    {OptionArray::Option5, 2, 130, 57.5},   {OptionArray::Option5, 3, 138, 57.5},
    {OptionArray::Option5, 4, 146.5, 57.5}, {OptionArray::Option5, 5, 155, 57.5}};
// Only settlement marks 0-2 have a place on the Collect form.
inline constexpr MarkSpot CollectSettlementSpots[] = {{OptionArray::Option5, 0, 124.5, 57.5},
                                                      {OptionArray::Option5, 1, 130.8, 57.5},
                                                      {OptionArray::Option5, 2, 138.9, 57.5}};
inline constexpr MarkSpot GiftHandlingSpots[] = {{OptionArray::Option7, 2, 135, 77},
                                                 {OptionArray::Option7, 3, 144.5, 77}};
inline constexpr MarkSpot HandlingSpots[] = {{OptionArray::Option7, 0, 111.5, 28},
                                             {OptionArray::Option7, 1, 123, 28}};
inline constexpr MarkSpot WrappingSpots[] = {{OptionArray::Option9, 0, 150, 77},
                                             {OptionArray::Option9, 1, 153.5, 77},
                                             {OptionArray::Option9, 2, 157, 77}};

// Marks after the receipt-service tick, once size 16 is set.
inline constexpr MarkBlock MarksAfterReceipt[] = {
    {CollectKind, 0, Circle, PaymentSpots, 3},
    {CollectKind, 0, Circle, CollectPickupSpots, 2},
    {StandardKind | CoolKind, 0, Circle, PickupSpots, 2},
    {StandardKind | CoolKind, 0, Circle, SettlementSpots, 6},
    {CollectKind, 0, Circle, CollectSettlementSpots, 3},
    {GiftKind, 14, Circle, GiftHandlingSpots, 2},
    {NotGift, 16, Circle, HandlingSpots, 2},
    {GiftKind, 12, Circle, WrappingSpots, 3},
};

} // namespace sorano::layout
