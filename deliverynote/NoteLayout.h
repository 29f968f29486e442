#pragma once

namespace sorano {

class LabelBuff;
class PrintSurface;
struct DeliveryNote;

// Draws a delivery note or invoice on A4 portrait, through the same print surface as the
// slips (printer, PDF or preview): the title, number and date, the recipient and the seller
// (with the registration number of a qualified invoice), the rows with the reduced-rate ones
// marked "※", and the sums and tax of each rate. Rows that do not fit a page go on to the
// next. The document is not ended here.
void PrintDeliveryNote(const DeliveryNote& note, PrintSurface& surface, const LabelBuff& measure);

} // namespace sorano
