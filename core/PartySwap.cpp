/*
 * Exchanges the recipient and sender blocks field by field, swapping the fields at equal offsets
 * from each block's first field through a copy.
 */
#include "core/PartySwap.h"

#include "core/SlipFields.h"
#include "core/SlipRecord.h"

namespace sorano {

void SwapParties(SlipRecord& record) {
    using namespace SlipField;
    for (int i = 0; i < PartyFieldCount; ++i) {
        // The copy is needed because the next line overwrites the recipient field before the
        // sender receives it.
        const QString recipient = record.field(PartyFirst(Recipient) + i);
        record.setField(PartyFirst(Recipient) + i, record.field(PartyFirst(Sender) + i));
        record.setField(PartyFirst(Sender) + i, recipient);
    }
}

} // namespace sorano
