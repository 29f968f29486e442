#pragma once

#include "core/Cp932Text.h"

#include <QStringList>

namespace sorano {

class SlipRecord;

// The files the companions read when the toolbar starts them, written in the data folder.

// "mem5r.sys" for the address book: the recipient, the sender, the reception date and the
// goods (the gift rows on a gift slip).
QStringList AddressBookHandoffLines(const SlipRecord& record);
WriteResult WriteAddressBookHandoff(const SlipRecord& record, const QString& dataFolder);

// "fromSR.sys" (26 lines) for the delivery-note maker, and "kv_gift.sys" (64 lines) beside
// it for a gift slip. An earlier "kv_gift.sys" stays when the slip is not a gift slip.
QStringList DeliveryNoteLines(const SlipRecord& record);
QStringList GiftTableLines(const SlipRecord& record);
WriteResult WriteDeliveryNoteHandoff(const SlipRecord& record, const QString& dataFolder);

} // namespace sorano
