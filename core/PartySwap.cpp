#include "core/PartySwap.h"

#include "core/SlipRecord.h"

namespace sorano {

namespace {

constexpr int PartyBlockSize = 6;

} // namespace

void SwapParties(SlipRecord& record) {
    for (int i = 0; i < PartyBlockSize; ++i) {
        const QString recipient = record.field(i);
        record.setField(i, record.field(i + PartyBlockSize));
        record.setField(i + PartyBlockSize, recipient);
    }
}

} // namespace sorano
