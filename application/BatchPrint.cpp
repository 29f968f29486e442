/*
 * Runs printing without a window. RunBatchPrint checks the slip files, then picks either a PDF
 * file or a printer: the -P name, else the first file's printer line, else the default. It wraps
 * that surface in a CorrectedSurface that carries the printer's correction. It then prints the
 * alignment sheet, or a group run through PrintGroupFile and PrintGroup, or every file in one
 * document with page breaks between them. A JournalRun records each slip sent, except in a proof,
 * and BatchNotes collects the notes that do not stop the run into the caller's notice.
 * JournalLines writes the journal out as tab-separated lines, and CheckSlipFiles runs the window's
 * checks before printing on each file.
 */
#include "application/BatchPrint.h"

#include "postal/PostcodeAddressCheck.h"

#include "companions/AddressBookFiles.h"
#include "companions/AddressBookImport.h"
#include "application/GroupPrint.h"
#include "application/PrintJournal.h"
#include "core/HeadlessDialogs.h"
#include "core/InputItems.h"
#include "core/SmallTextFile.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"
#include "core/PrinterCorrections.h"
#include "core/SlipChecks.h"
#include "print/AlignmentSheet.h"
#include "print/ProofMarks.h"
#include "print/CorrectedSurface.h"
#include "print/LabelBuff.h"
#include "print/PrintFonts.h"
#include "print/PrintedTextChecks.h"
#include "print/PageSetup.h"
#include "print/PrintSlip.h"
#include "core/PrinterCatalog.h"
#include "print/PrinterSurface.h"

#include <QFileInfo>

#include <memory>
#include <optional>

namespace sorano {

namespace {

// One slip file as it stands: its fields, kind and settings.
struct LoadedSlip {
    // LoadWhole fills both fields through a SlipWorkspace built over them.
    SlipRecord record;
    PrintSettings settings;
};

// The printer is chosen for the whole run, so the file's printer line plays no part here.
bool LoadWhole(const QString& path, LoadedSlip& slip, const QString& programFolder) {
    // The loader's messages go to HeadlessDialogs instead of a window.
    HeadlessDialogs messages;
    SlipWorkspace workspace{slip.record, slip.settings, messages, {}};
    workspace.folders.programFolder = programFolder;
    // Any result other than Loaded counts as a failure, and each caller reports it with the file's
    // path.
    return LoadSlipFile(path, workspace, SlipFileMode::WholeSlip) == SlipFileLoad::Loaded;
}

// The system's own words for a failed print, on one line; the user's words when there are none.
QString FailureWords(const DeliveryFailure& failure) {
    // The detail is used when there is one; the reason only fills in for an empty detail. Newlines
    // become spaces so the message stays on one line.
    QString words = failure.detail.isEmpty() ? failure.reason : failure.detail;
    return words.replace(u'\n', u' ');
}

// The run's notes: a journal that cannot be written (printing goes on), and a job that the
// queue keeps waiting, each said once a run.
class BatchNotes {
public:
    // The notice is cleared at once, so a caller's earlier text never mixes with this run's notes;
    // with a null notice every note does nothing.
    explicit BatchNotes(QString* notice) : notice_(notice) {
        if (notice_)
            notice_->clear();
    }

    void journalFailed(const PrintJournal& journal) {
        note(QStringLiteral("the journal %1 cannot be written, printing goes on: %2")
                 .arg(journal.path(), QString(journal.error()).replace(u'\n', u' ')));
    }
    // Zero marks adds nothing; 1 gives "1 text framed…", 2 gives "2 texts framed…".
    void proofMarked(int marked) {
        if (marked > 0)
            note(QStringLiteral("%1 text%2 framed in red: leaving its box or shrinking below 6 pt")
                     .arg(marked)
                     .arg(marked == 1 ? "" : "s"));
    }
    // Only the first waiting job of a run is reported; waitingNoted_ keeps later members of a
    // group from repeating the note.
    void noteWaiting(const PrintSurface& surface, const QString& printer) {
        if (surface.lastJobWaiting().isEmpty() || waitingNoted_)
            return;
        waitingNoted_ = true;
        note(QStringLiteral("job %1 waits in the queue of %2: %3")
                 .arg(surface.lastJobId())
                 .arg(printer, surface.lastJobWaiting()));
    }

private:
    // Notes are joined with newlines, with none before the first.
    void note(const QString& line) {
        if (notice_)
            *notice_ += (notice_->isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }

    QString* notice_;
    bool waitingNoted_ = false;
};

// The journal of a run, unless it is switched off.
std::unique_ptr<PrintJournal> JournalOf(const BatchRequest& request, const QString& dataFolder) {
    // There is no journal when it is switched off or no data folder is known, and JournalRun is
    // then given null.
    if (!request.journal || dataFolder.isEmpty())
        return nullptr;
    return std::make_unique<PrintJournal>(dataFolder + QStringLiteral("/journal.sqlite"));
}

// One slip for every marked member of the group folder.
QString PrintGroupFile(const BatchRequest& request, PrintSurface& surface, LabelBuff& labelBuff,
                       const QString& programFolder, const QString& target, JournalRun& run,
                       BatchNotes& notes, ProofMarks* proof) {
    // Each input is checked before anything is drawn, so a bad path ends the run with a one-line
    // reason and nothing printed.
    if (!QFileInfo(request.groupFolder).isDir())
        return QStringLiteral("cannot read group folder %1").arg(request.groupFolder);
    if (!request.orderFile.isEmpty() && !QFileInfo(request.orderFile).isReadable())
        return QStringLiteral("cannot read order file %1").arg(request.orderFile);
    LoadedSlip slip;
    // Only the first slip file serves as the form for the whole group; each member is loaded into
    // its record in turn.
    if (!LoadWhole(request.slipFiles.first(), slip, programFolder))
        return QStringLiteral("cannot read slip file %1").arg(request.slipFiles.first());
    // The requested copies replace the count stored in the file.
    slip.settings.setCopies(request.copies);
    ApplyFontChoice(slip.settings.fontIndex(), labelBuff);
    if (proof)
        proof->setForm(slip.record.currentKind(), slip.settings);
    AddressBookGroup group;
    group.folder = request.groupFolder;
    group.entries = GroupEntries(group.folder);
    // Mode 1 walks the members in the folder's own order and mode 2 in the order file's order;
    // PrintGroup chooses its list by this value.
    group.importMode = request.orderFile.isEmpty() ? 1 : 2;
    if (!request.orderFile.isEmpty())
        group.bookOrder =
            ReadInputItems(ReadCp932Text(request.orderFile).value_or(QString()),
                           int(group.entries.size()));
    // With 5 marked members and --from 7 the run stops here. With none marked, this check is
    // skipped and the checks after PrintGroup give the reason.
    const int marked = MarkedMembers(group);
    if (marked > 0 && request.fromMember > marked)
        return QStringLiteral("--from %1: the group folder %2 has %3 marked members")
            .arg(request.fromMember)
            .arg(request.groupFolder)
            .arg(marked);
    HeadlessDialogs messages;
    GroupRunOptions options;
    options.startAt = request.fromMember;
    // Called by PrintGroup after each member's slip is drawn. It journals the member at its place
    // among the marked ones, and names the printer only when the output is not a PDF.
    options.memberSending = [&](int place, const SlipRecord& member) {
        if (!run.keeps())
            return;
        JournalEntry entry = JournalEntryFor(member, slip.settings, QStringLiteral("group"),
                                             request.pdfPath.isEmpty() ? target : QString());
        entry.memberIndex = place;
        entry.groupFolder = group.folder;
        run.sending(place, entry);
    };
    // PrintGroup calls this only on a spooling surface, after each member's job ends, so the
    // journal learns that job's outcome and a waiting job is noted right away.
    options.memberSent = [&](int place, bool delivered) {
        run.sent(place, delivered);
        notes.noteWaiting(surface, target);
    };
    const GroupPrintResult result = PrintGroup(slip.record, slip.settings, surface, labelBuff,
                                               programFolder, group, messages, {}, options);
    // allSent closes the journal run with the group's final delivery result.
    run.allSent(result.delivered);
    if (proof)
        notes.proofMarked(proof->report().marked);
    // PrintGroup shows a message only when the group has no entries, so any message here means
    // that case.
    if (!messages.lastMessage.isEmpty())
        return QStringLiteral("the group folder %1 holds no entries").arg(request.groupFolder);
    // Nothing was printed yet the document counts as delivered: no marked member at or after
    // --from could be loaded.
    if (result.printed == 0 && result.delivered)
        return QStringLiteral("the group folder %1 holds no marked member that can be read")
            .arg(request.groupFolder);
    if (!result.delivered) {
        // On a queue, the refused member is where to go on from; a PDF file is all or nothing.
        const QString member =
            result.failedMember.isEmpty()
                ? QString()
                : QStringLiteral(" (stopped at %1)").arg(result.failedMember);
        // A refused 3rd member gives "; 3 件目で止まりました。続けるには --from 3", so a second run can start
        // there.
        const QString goOn =
            result.failedPlace > 0
                ? QStringLiteral("; %1 件目で止まりました。続けるには --from %1")
                      .arg(result.failedPlace)
                : QString();
        return QStringLiteral("cannot print to %1%2: %3%4")
            .arg(target, member, FailureWords(surface.lastFailure()), goOn);
    }
    return {};
}

} // namespace

// Every slip file must be a readable file before any surface is opened, so one missing file stops
// the run with nothing produced.
QString RunBatchPrint(const BatchRequest& request, const PrinterCatalog& printers,
                      const QString& programFolder, const QString& dataFolder, QString* notice) {
    BatchNotes notes(notice);
    const std::unique_ptr<PrintJournal> journal = JournalOf(request, dataFolder);
    for (const QString& path : request.slipFiles) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            return QStringLiteral("cannot read slip file %1").arg(path);
    }

    std::unique_ptr<PrinterSurface> surface;
    QString target = request.pdfPath;
    QString correctedAs = request.asPrinter;
    // -o takes precedence over any printer: the target stays the PDF path, and the correction
    // comes only from --as-printer, when it is given.
    if (!request.pdfPath.isEmpty()) {
        surface = PrinterSurface::ForPdfFile(request.pdfPath);
    } else {
        QString printer = request.printerName;
        if (printer.isEmpty() && !request.slipFiles.isEmpty())
            printer = PrinterNamedInSlipFile(request.slipFiles.first());
        if (printer.isEmpty())
            printer = printers.defaultPrinter();
        if (printer.isEmpty())
            return QStringLiteral("no printer given and no default printer");
        // The name must be one the catalog lists, so a printer line in a file that names an absent
        // printer fails here and not during printing.
        if (!printers.installedPrinters().contains(printer))
            return QStringLiteral("unknown printer %1").arg(printer);
        surface = PrinterSurface::ForPrinter(printer);
        target = printer;
        correctedAs = printer;
    }
    const PrinterCorrection correction = PrinterCorrections(dataFolder).of(correctedAs);
    // Proofs and the alignment sheet show the nominal places.
    CorrectedSurface corrected(*surface, request.proof || request.testSheet ? PrinterCorrection{} : correction);
    std::optional<ProofMarks> proof;
    if (request.proof)
        proof.emplace(*surface);
    // A proof run gets no journal, so its pages are never recorded as printed slips. A journal
    // that cannot be written becomes a note and does not stop the run.
    JournalRun run(request.proof ? nullptr : journal.get(), corrected,
                   [&notes](const PrintJournal& failed) { notes.journalFailed(failed); });

    // One LabelBuff at the surface's resolution serves every slip; each slip's font choice is
    // applied to it before that slip is drawn.
    LabelBuff labelBuff(QString(), surface->resolutionDpi());
    if (request.testSheet) {
        LoadedSlip slip;
        if (request.slipFiles.isEmpty()) {
            // With no slip file, the sheet is laid out on a user-defined paper whose width is 220
            // and height 127.
            slip.settings.setPaper(PrintSettings::PaperNumber, QString::number(UserDefinedPaper));
            slip.settings.setPaper(PrintSettings::PaperWidth, QStringLiteral("220"));
            slip.settings.setPaper(PrintSettings::PaperHeight, QStringLiteral("127"));
        } else if (!LoadWhole(request.slipFiles.first(), slip, programFolder)) {
            return QStringLiteral("cannot read slip file %1").arg(request.slipFiles.first());
        }
        SetUpPrinter(slip.settings, corrected);
        ApplyFontChoice(slip.settings.fontIndex(), labelBuff);
        PrintAlignmentSheet(slip.record.currentKind(), slip.settings, corrected, labelBuff,
                            correctedAs, correction);
    } else if (!request.groupFolder.isEmpty()) {
        // A group run ends the document and closes the journal run itself, so it returns directly.
        return PrintGroupFile(request, corrected, labelBuff, programFolder, target, run, notes,
                              proof ? &*proof : nullptr);
    }
    if (!request.testSheet) {
        for (qsizetype i = 0; i < request.slipFiles.size(); ++i) {
            LoadedSlip slip;
            if (!LoadWhole(request.slipFiles[i], slip, programFolder))
                return QStringLiteral("cannot read slip file %1").arg(request.slipFiles[i]);
            slip.settings.setCopies(request.copies);
            if (proof)
                proof->setForm(slip.record.currentKind(), slip.settings);
            // Every slip after the first starts a new page, so all the files form one document.
            if (i > 0)
                corrected.newPage();
            SetUpPrinter(slip.settings, corrected);
            ApplyFontChoice(slip.settings.fontIndex(), labelBuff);
            PrintSlip(slip.record, slip.settings, corrected, labelBuff, programFolder);
            // Each slip is journaled under its index once it is drawn; whether it was delivered is
            // known only after endDocument, and allSent receives that.
            if (run.keeps())
                run.sending(int(i), JournalEntryFor(slip.record, slip.settings, QStringLiteral("batch"),
                                                request.pdfPath.isEmpty() ? target : QString()));
        }
    }
    // A single endDocument covers the whole document, the alignment sheet included.
    const bool delivered = corrected.endDocument();
    if (proof)
        notes.proofMarked(proof->report().marked);
    notes.noteWaiting(corrected, target);
    run.allSent(delivered);
    if (!delivered)
        return QStringLiteral("cannot print to %1: %2")
            .arg(target, FailureWords(corrected.lastFailure()));
    return {};
}

// An empty text and an invalid end date in the filter leave only `since` to limit the rows. The
// lines are written in the reverse of the order that find returns.
std::optional<QStringList> JournalLines(const QString& dataFolder, const QDate& since,
                                        QString& error) {
    PrintJournal journal(dataFolder + QStringLiteral("/journal.sqlite"));
    const std::optional<QList<JournalEntry>> rows = journal.find({QString(), since, QDate()});
    if (!rows) {
        error = QString(journal.error()).replace(u'\n', u' ');
        return std::nullopt;
    }
    QStringList lines{QStringLiteral("id\tprinted_at\tsource\trun_id\tmember_index\tgroup_folder\tprinter\t"
                                     "paper\tkind\tcopies\trecipient_postal\trecipient_name\t"
                                     "recipient_address\trecipient_phone\tsender_name\titems\t"
                                     "job_id\tstatus")};
    // The free-text columns lose their tabs and newlines, so each row stays one line with the same
    // number of fields as the header.
    const auto clean = [](QString text) { return text.replace(u'\t', u' ').replace(u'\n', u' '); };
    for (auto row = rows->crbegin(); row != rows->crend(); ++row) {
        lines << QStringList{QString::number(row->id),
                             row->printedAt.toString(Qt::ISODate),
                             row->source,
                             row->runId,
                             QString::number(row->memberIndex),
                             clean(row->groupFolder),
                             clean(row->printer),
                             clean(row->paper),
                             row->kind,
                             QString::number(row->copies),
                             clean(row->recipientPostal),
                             clean(row->recipientName),
                             clean(row->recipientAddress),
                             clean(row->recipientPhone),
                             clean(row->senderName),
                             clean(row->items),
                             QString::number(row->jobId),
                             row->status}
                     .join(u'\t');
    }
    return lines;
}

// With `unreadable` given, the first unreadable file ends the check and the lines gathered so far
// are returned; without it, that file gets one line and the check goes on.
QStringList CheckSlipFiles(const QStringList& slipFiles, const QString& programFolder, QString* unreadable) {
    QStringList lines;
    for (const QString& path : slipFiles) {
        LoadedSlip slip;
        if (!QFileInfo(path).isFile() || !LoadWhole(path, slip, programFolder)) {
            if (unreadable) {
                *unreadable = QStringLiteral("cannot read slip file %1").arg(path);
                return lines;
            }
            lines << QStringLiteral("%1: ファイル: 読み込めません").arg(path);
            continue;
        }
        // The texts are measured in the font that the file itself chooses.
        LabelBuff labelBuff(PrintFontName(slip.settings.fontIndex()));
        slip.settings.setCopies(QStringLiteral("1"));
        // The problems are listed in this order: the slip's fields, then the postcodes, then the
        // printed texts.
        const QList<SlipProblem> problems =
            CheckSlip(slip.record) + CheckPostcodes(slip.record, programFolder) +
            CheckPrintedTexts(slip.record, slip.settings, labelBuff, programFolder);
        for (const SlipProblem& problem : problems)
            lines << QStringLiteral("%1: %2: %3").arg(path, problem.item, problem.problem);
    }
    return lines;
}

} // namespace sorano
