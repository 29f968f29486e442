/*
 * Builds a draft delivery note from the handed-over slip data and the settings, compares its total
 * with the slip's, and sends a finished note to a printer or a PDF file. DraftNote sets each row's
 * tax rate before SettleLine runs on that row.
 */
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
    // A slip date that could not be read leaves the date invalid, so no date is printed; only a
    // slip with no date at all gets today.
    note.date = handoff.date.isValid() || !handoff.unreadDate.isEmpty() ? handoff.date : today;
    note.recipient = handoff.recipient;
    note.honorific = LooksLikeCompany(note.recipient.name) ? CompanyHonorific : PersonHonorific;
    note.seller = settings.seller;
    note.rounding = settings.rounding;
    note.prices = settings.prices;
    note.lines = handoff.lines;
    store.applyRates(note.lines, settings.seller.defaultTaxRate);
    // Charges are copied, given the rate the store keeps for their item name or else the standard
    // rate, and appended after the gift rows.
    for (NoteLine charge : handoff.charges) {
        charge.taxRate = store.rateFor(charge.item).value_or(StandardTaxRate);
        note.lines << charge;
    }
    for (NoteLine& line : note.lines)
        SettleLine(line, note.rounding);
    return note;
}

QString SlipTotalRemark(const NoteHandoff& handoff, const DeliveryNote& note) {
    if (!handoff.slipTotal)
        return {};
    const qint64 total = SumNote(note).total;
    if (total == *handoff.slipTotal)
        return {};
    // Example: a slip total of 1,410 and a note total of 1,400 give a difference of 10円.
    return QStringLiteral("送り状の合計 %1円 と書類の合計 %2円 は %3円 違います。")
        .arg(YenText(*handoff.slipTotal), YenText(total), YenText(std::abs(total - *handoff.slipTotal)));
}

std::optional<QString> DeliverNote(const DeliveryNote& note, const NoteDestination& destination) {
    // An empty pdfPath sends the note to the named printer. Returns nothing on success; otherwise
    // it returns the failure reason, with its detail on a second line when there is one.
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
