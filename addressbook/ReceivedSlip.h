#pragma once

#include "addressbook/Contact.h"

#include <QString>

#include <optional>

namespace sorano {

class AddressBook;
class Dialogs;

// The slip that Sorano handed over in "mem5r.sys": its recipient and sender.
struct ReceivedSlip {
    Contact recipient;
    Contact sender;
};

// Reads "mem5r.sys" in the data folder; nothing when it is missing or not such a file.
std::optional<ReceivedSlip> ReadReceivedSlip(const QString& dataFolder);

// Offers to keep the slip's recipient and sender: each one with a name is added, or, when the
// book holds the same name and postal code, updated, once the user agrees. The number of
// contacts added or updated.
int OfferReceivedSlip(AddressBook& book, const ReceivedSlip& slip, Dialogs& dialogs);

} // namespace sorano
