// Prints a document of many Standard slips (every text field filled) to a PDF file and
// reports slips per second and the peak memory of the process.
//   bench_print_pdf [SLIPS] [--group]   (default 1000; run with 100 and 1000 to see memory stay
//   flat). With --group the slips are the marked members of an address-book group folder.

#include "companions/AddressBookImport.h"
#include "application/GroupPrint.h"
#include "core/Cp932Text.h"
#include "core/HeadlessDialogs.h"
#include "core/SlipRecord.h"
#include "print/LabelBuff.h"
#include "print/PageSetup.h"
#include "print/PrintFonts.h"
#include "core/PrintSettings.h"
#include "print/PrintSlip.h"
#include "print/PrinterSurface.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

using namespace sorano;

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutes();
    const int slips = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;
    const bool asGroup = argc > 2 && QByteArray(argv[2]) == "--group";

    SlipRecord record;
    for (int n = 0; n <= 37; ++n)
        record.setField(n, QStringLiteral("東京都千代田区%1").arg(n));
    record.setField(0, "100-0001");
    record.setField(1, "03-1234-5678");
    record.setField(7, "06-1234-5678");
    record.select(OptionArray::Option2, 1);
    PrintSettings settings;
    QTemporaryDir dir;
    auto surface = PrinterSurface::ForPdfFile(dir.filePath("bench.pdf"));
    LabelBuff labelBuff(PrintFontName(0), surface->resolutionDpi());

    AddressBookGroup group{1, dir.filePath("Gro1"), {}, {}};
    if (asGroup) {
        QDir().mkpath(group.folder);
        for (int i = 0; i < slips; ++i) {
            WriteCp932Lines(group.folder + QStringLiteral("/■%1").arg(i, 5, 10, QChar(u'0')),
                            {"100-0001", QStringLiteral("東京都千代田区%1").arg(i), "丸の内1-2-3",
                             "ビル5F", QStringLiteral("山田%1").arg(i), "", "03-1234-5678"});
        }
        group.entries = GroupEntries(group.folder);
    }

    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    if (asGroup) {
        HeadlessDialogs dialogs;
        ok =
            PrintGroup(record, settings, *surface, labelBuff, dir.path(), group, dialogs).delivered;
    } else {
        SetUpPrinter(settings, *surface);
        for (int i = 0; i < slips; ++i) {
            if (i > 0)
                surface->newPage();
            PrintSlip(record, settings, *surface, labelBuff, dir.path());
        }
        ok = surface->endDocument();
    }
    const double seconds = timer.nsecsElapsed() / 1e9;

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d slips to PDF in %.3f s: %.0f slips/s, peak memory %.1f MB%s\n", slips, seconds,
                slips / seconds, usage.ru_maxrss / 1024.0, ok ? "" : " (FAILED)");
    return ok ? 0 : 1;
}
