#pragma once

// A slip filled as a shop fills it: both parties, the date, an item and amounts, a gift row, a
// time slot and a settlement mark, so that every kind shows and prints something in its boxes.

#include "core/OptionSets.h"
#include "core/SlipFields.h"
#include "core/SlipRecord.h"

#include <QStringList>

inline void FillTypicalSlip(sorano::SlipRecord& record) {
    using namespace sorano;
    using namespace sorano::SlipField;
    const QStringList recipient{"100-0005", "03-1234-5678", "東京都千代田区丸の内1-1",
                                "丸の内ビル5階", "", "山田太郎"};
    const QStringList sender{"530-0001", "06-9876-5432", "大阪府大阪市北区梅田2-2", "", "",
                             "ソラノ商店"};
    for (int i = 0; i < PartyFieldCount; ++i) {
        record.setField(PartyFirst(Recipient) + i, recipient[i]);
        record.setField(PartyFirst(Sender) + i, sender[i]);
    }
    record.setField(ReceptionYear, "26");
    record.setField(ReceptionMonth, "12");
    record.setField(ReceptionDay, "13");
    record.setField(ItemLine(0), "りんご");
    record.setField(Amount1, "1200");
    record.setField(Amount2, "100");
    record.setField(GiftCell(0, ItemName), "お茶詰め合わせ");
    record.setField(GiftCell(0, Quantity), "2");
    record.setField(GiftCell(0, UnitPrice), "1500");
    record.setField(GiftTax, "240");
    record.select(OptionArray::Option1, 2);
    record.select(OptionArray::Option2, 1);
    record.select(OptionArray::Option5, 0);
}

// A slip with every box of its kind filled as a shop fills it, and one mark of every set: the
// longest entries that are usual, so that each lands in its box whole.
inline void FillFullSlip(sorano::SlipRecord& record) {
    using namespace sorano;
    using namespace sorano::SlipField;
    FillTypicalSlip(record);
    record.setField(AddressLine(Recipient, 2), "3号室");
    record.setField(AddressLine(Sender, 1), "梅田ビル");
    record.setField(AddressLine(Sender, 2), "2階");
    record.setField(15, "12");
    record.setField(16, "15");
    record.setField(17, "12");
    record.setField(18, "16");
    record.setField(ItemLine(1), "みかん 5kg");
    record.setField(22, "2");
    record.setField(23, "12");
    record.setField(24, "16");
    record.setField(Amount3, "300");
    record.setField(Amount4, "1600");
    record.setField(29, "123");
    record.setField(30, "45");
    record.setField(31, "0312345678");
    record.setField(32, "ソラノ商店");
    record.setField(33, "梅田店");
    record.setField(34, "佐藤");
    for (int row = 0; row < GiftRowCount; ++row) {
        record.setField(GiftCell(row, ItemName), QStringLiteral("詰め合わせ%1号").arg(row + 1));
        record.setField(GiftCell(row, Quantity), "2");
        record.setField(GiftCell(row, UnitPrice), "1500");
        record.setField(GiftCell(row, RowAmount), "3000");
    }
    record.setField(GiftSubtotal, "18000");
    record.setField(GiftTax, "1440");
    record.setField(GiftCarriage, "800");
    record.setField(GiftTotal, "20240");
    record.setField(GiftShop, "ソラノ商店");
    record.setField(GiftSalesFloor, "食品");
    record.setField(GiftPersonInCharge, "佐藤");
    record.setField(GiftAcceptedMonth, "12");
    record.setField(GiftAcceptedDay, "13");
    record.setField(CollectAmount, "5000");
    for (const ExclusiveSet& set : ExclusiveSets())
        if (set.array != OptionArray::Option0)
            record.select(set.array, set.last);
    record.setCheckF(true);
}
