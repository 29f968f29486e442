#pragma once

// A slip filled as a shop fills it: both parties, the date, an item and amounts, a gift row, a
// time slot and a settlement mark, so that every kind shows and prints something in its boxes.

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
