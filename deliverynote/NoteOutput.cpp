#include "deliverynote/NoteOutput.h"

#include "deliverynote/NoteHandoff.h"
#include "deliverynote/NoteLayout.h"
#include "deliverynote/NoteStore.h"
#include "deliverynote/SellerSettings.h"
#include "print/LabelBuff.h"
#include "print/PrintFailureText.h"
#include "print/PrintFonts.h"
#include "print/PrinterSurface.h"

namespace sorano {

DeliveryNote DraftNote(const NoteHandoff& handoff, const NoteSettings& settings,
                       const NoteStore& store, NoteType type, const QDate& today) {
    DeliveryNote note;
    note.type = type;
    note.date = handoff.date.isValid() ? handoff.date : today;
    note.recipient = handoff.recipient;
    note.lines = handoff.lines;
    store.applyRates(note.lines, settings.seller.defaultTaxRate);
    note.seller = settings.seller;
    note.rounding = settings.rounding;
    return note;
}

std::optional<QString> DeliverNote(const DeliveryNote& note, const NoteDestination& destination) {
    std::unique_ptr<PrinterSurface> surface = destination.pdfPath.isEmpty()
                                                  ? PrinterSurface::ForPrinter(destination.printerName)
                                                  : PrinterSurface::ForPdfFile(destination.pdfPath);
    const LabelBuff measure(PrintFontName(0), surface->resolutionDpi());
    PrintDeliveryNote(note, *surface, measure);
    if (surface->endDocument())
        return std::nullopt;
    const DeliveryFailure failure = surface->lastFailure();
    return failure.detail.isEmpty() ? failure.reason : failure.reason + u'\n' + failure.detail;
}

} // namespace sorano
