#pragma once

#include <QString>
#include <QDate>
#include <QStringList>

#include <optional>

namespace sorano {

class PrinterCatalog;

// A headless print run of slip files: each file with the settings and the slip kind that it
// carries, one document in all, a page break between every two slips. With a group folder,
// one slip file is printed for every marked member of the group, as the window's group print
// does.
struct BatchRequest {
    QString pdfPath;     // -o: write a PDF file instead of printing
    QString printerName; // -P: print on this printer instead of the one the first file names
    QString copies = QStringLiteral("1"); // -n
    QStringList slipFiles;
    QString groupFolder; // --group: print the slip once for every marked member of the folder
    QString orderFile;   // --order: the members' order, in the address book's list form
    QString asPrinter;   // --as-printer: with -o, move the PDF by this printer's correction
    bool testSheet = false; // --test-sheet: the alignment sheet (of the first file's kind and
                            // paper, when a file is given) instead of slips
    bool journal = true;    // --no-journal turns it off: keep every printed slip in the journal
    int fromMember = 1;     // --from: the place among the group's marked members to start at
    bool proof = false;     // --proof: with -o, the preview's pages (the form's boxes, the texts at
                            // their nominal places, red frames) instead of the print
};

// Runs the request; the result is empty when every slip was printed, else the one-line reason.
// The printer is the -P printer, else the one the first file names, else the default printer;
// its correction in the data folder's "printers.ini" moves everything printed. A PDF file is
// not moved, unless --as-printer names a printer whose correction it takes. The alignment
// sheet is never moved: it says which correction it leaves out. A proof is kept out of the
// journal.
// A journal that cannot be written does not stop the run, nor does a job that the queue keeps
// waiting (a paused printer); `notice` then holds one line on each.
QString RunBatchPrint(const BatchRequest& request, const PrinterCatalog& printers,
                      const QString& programFolder, const QString& dataFolder,
                      QString* notice = nullptr);

// The journal's rows printed since `since` (all when invalid), oldest first, as tab-separated
// lines under a line of column names; nothing with `error` set when it cannot be read.
std::optional<QStringList> JournalLines(const QString& dataFolder, const QDate& since,
                                        QString& error);

// The problems that the window's check before printing would find in each slip file, one line
// each: "FILE: 項目: 内容". A file that cannot be read is one line too; with `unreadable`
// given, it stops the check instead and says why there.
QStringList CheckSlipFiles(const QStringList& slipFiles, const QString& programFolder,
                           QString* unreadable = nullptr);

} // namespace sorano
