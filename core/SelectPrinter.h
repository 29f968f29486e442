#pragma once

namespace sorano {

class PrintSettings;

// Makes the printer chosen in the printer list the printer that prints: the first installed
// printer, in the platform's order, whose device name equals the chosen entry exactly. When
// none does, the printer in use stays.
void SelectPrinter(PrintSettings& settings);

} // namespace sorano
