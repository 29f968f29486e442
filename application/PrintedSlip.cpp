#include "application/PrintedSlip.h"

#include "core/HeadlessDialogs.h"
#include "core/SlipMarks.h"
#include "core/SlipWorkspace.h"
#include "documents/SlipFile.h"

#include <QDir>
#include <QTemporaryFile>

namespace sorano {

bool RestorePrintedSlip(PrintJournal& journal, const JournalEntry& row, SlipWorkspace& into,
                        QString& error) {
    const std::optional<JournalEntry> kept = row.slip.isEmpty() ? journal.printed(row.id) : row;
    if (!kept || kept->slip.isEmpty()) {
        error = journal.error().isEmpty() ? QStringLiteral("印刷履歴にこの送り状がありません。")
                                          : journal.error();
        return false;
    }
    // The slip file's own reader restores it, so that a reprint reads what a saved file reads.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/sorano-printed-XXXXXX.txt"));
    if (!file.open() || file.write(kept->slip) != kept->slip.size() || !file.flush()) {
        error = file.errorString();
        return false;
    }
    file.close();
    HeadlessDialogs quiet;
    SlipWorkspace reading{into.record, into.settings, quiet, into.folders};
    // The file's reader only ever selects marks: the slip's own go first.
    RestoreSlipMarks(into.record, QString());
    if (LoadSlipFile(file.fileName(), reading, SlipFileMode::WholeSlip) != SlipFileLoad::Loaded) {
        error = quiet.lastMessage;
        return false;
    }
    // Rows kept before the journal kept marks have the marks of their slip file only.
    if (!kept->marks.isEmpty())
        RestoreSlipMarks(into.record, kept->marks);
    into.settings.setCopies(QString::number(std::max(1, kept->copies)));
    return true;
}

} // namespace sorano
