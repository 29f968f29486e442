#pragma once

namespace sorano {

// The window's command images by their numbers (ImageOp(i)): the number names the image
// wherever it lies, on the top bar, a panel, the slip or the group bar.
namespace ImageCommand {
enum Id : int {
    Settings = 0,
    AddressBook = 1,
    Print = 2,
    MakerPage = 3,
    Manual = 4,
    CloseSettings = 5,
    DeliveryNote = 6,
    TextExport = 7,
    StartNewSlip = 8,
    RecipientPostcode = 9,
    SenderPostcode = 10,
    OpenFromLibrary = 11,
    SaveToLibrary = 12,
    CloseLibrary = 20,
    StartGroupPrint = 30,
    Preview = 40, // the print preview: ours, beside the print image
    History = 41, // the print history: ours
};
} // namespace ImageCommand

} // namespace sorano
