#include "application/BatchPrint.h"

#include "companions/AddressBookFiles.h"
#include "companions/AddressBookImport.h"
#include "application/GroupPrint.h"
#include "core/HeadlessDialogs.h"
#include "core/InputItems.h"
#include "core/SmallTextFile.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"
#include "print/LabelBuff.h"
#include "print/PageSetup.h"
#include "print/PrintSlip.h"
#include "core/PrinterCatalog.h"
#include "print/PrinterSurface.h"

#include <QFileInfo>

#include <memory>

namespace sorano {

namespace {

// One slip file as it stands: its fields, kind and settings.
struct LoadedSlip {
    SlipRecord record;
    PrintSettings settings;
};

// The printer is chosen for the whole run, so the file's printer line plays no part here.
bool LoadWhole(const QString& path, LoadedSlip& slip, const QString& programFolder) {
    HeadlessDialogs messages;
    SlipWorkspace workspace{slip.record, slip.settings, messages, {}};
    workspace.folders.programFolder = programFolder;
    return LoadSlipFile(path, workspace, SlipFileMode::WholeSlip) == SlipFileLoad::Loaded;
}

// The system's own words for a failed print, on one line; the user's words when there are none.
QString FailureWords(const DeliveryFailure& failure) {
    QString words = failure.detail.isEmpty() ? failure.reason : failure.detail;
    return words.replace(u'\n', u' ');
}

// One slip for every marked member of the group folder.
QString PrintGroupFile(const BatchRequest& request, PrinterSurface& surface, LabelBuff& labelBuff,
                       const QString& programFolder, const QString& target) {
    if (!QFileInfo(request.groupFolder).isDir())
        return QStringLiteral("cannot read group folder %1").arg(request.groupFolder);
    if (!request.orderFile.isEmpty() && !QFileInfo(request.orderFile).isReadable())
        return QStringLiteral("cannot read order file %1").arg(request.orderFile);
    LoadedSlip slip;
    if (!LoadWhole(request.slipFiles.first(), slip, programFolder))
        return QStringLiteral("cannot read slip file %1").arg(request.slipFiles.first());
    slip.settings.setCopies(request.copies);
    ApplyFontChoice(slip.settings.fontIndex(), labelBuff);
    AddressBookGroup group;
    group.folder = request.groupFolder;
    group.entries = GroupEntries(group.folder);
    group.importMode = request.orderFile.isEmpty() ? 1 : 2;
    if (!request.orderFile.isEmpty())
        group.bookOrder =
            ReadInputItems(ReadCp932Text(request.orderFile).value_or(QString()),
                           int(group.entries.size()));
    HeadlessDialogs messages;
    const GroupPrintResult result =
        PrintGroup(slip.record, slip.settings, surface, labelBuff, programFolder, group, messages);
    if (!messages.lastMessage.isEmpty())
        return QStringLiteral("the group folder %1 holds no entries").arg(request.groupFolder);
    if (result.printed == 0 && result.delivered)
        return QStringLiteral("the group folder %1 holds no marked member that can be read")
            .arg(request.groupFolder);
    if (!result.delivered) {
        const QString member = result.failedMember.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" (stopped at %1)").arg(result.failedMember);
        return QStringLiteral("cannot print to %1%2: %3")
            .arg(target, member, FailureWords(surface.lastFailure()));
    }
    return {};
}

} // namespace

QString RunBatchPrint(const BatchRequest& request, const PrinterCatalog& printers,
                      const QString& programFolder) {
    for (const QString& path : request.slipFiles) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return QStringLiteral("cannot read slip file %1").arg(path);
    }

    std::unique_ptr<PrinterSurface> surface;
    QString target = request.pdfPath;
    if (!request.pdfPath.isEmpty()) {
        surface = PrinterSurface::ForPdfFile(request.pdfPath);
    } else {
        QString printer = request.printerName;
        if (printer.isEmpty())
            printer = PrinterNamedInSlipFile(request.slipFiles.first());
        if (printer.isEmpty())
            printer = printers.defaultPrinter();
        if (printer.isEmpty())
            return QStringLiteral("no printer given and no default printer");
        if (!printers.installedPrinters().contains(printer))
            return QStringLiteral("unknown printer %1").arg(printer);
        surface = PrinterSurface::ForPrinter(printer);
        target = printer;
    }

    LabelBuff labelBuff(QString(), surface->resolutionDpi());
    if (!request.groupFolder.isEmpty())
        return PrintGroupFile(request, *surface, labelBuff, programFolder, target);
    for (qsizetype i = 0; i < request.slipFiles.size(); ++i) {
        LoadedSlip slip;
        if (!LoadWhole(request.slipFiles[i], slip, programFolder))
            return QStringLiteral("cannot read slip file %1").arg(request.slipFiles[i]);
        slip.settings.setCopies(request.copies);
        if (i > 0)
            surface->newPage();
        SetUpPrinter(slip.settings, *surface);
        ApplyFontChoice(slip.settings.fontIndex(), labelBuff);
        PrintSlip(slip.record, slip.settings, *surface, labelBuff, programFolder);
    }
    if (!surface->endDocument())
        return QStringLiteral("cannot print to %1: %2").arg(target, FailureWords(surface->lastFailure()));
    return {};
}

} // namespace sorano
