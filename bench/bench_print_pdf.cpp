// Prints a document of many Standard slips (every text field filled) to a PDF file and
// reports slips per second and the peak memory of the process.
//   bench_print_pdf [SLIPS]   (default 1000; run with 100 and 1000 to see memory stay flat)

#include "core/SlipRecord.h"
#include "print/LabelBuff.h"
#include "print/PageSetup.h"
#include "print/PrintFonts.h"
#include "print/PrintSettings.h"
#include "print/PrintSlip.h"
#include "print/PrinterSurface.h"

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

    QElapsedTimer timer;
    timer.start();
    SetUpPrinter(settings, *surface);
    for (int i = 0; i < slips; ++i) {
        if (i > 0)
            surface->newPage();
        PrintSlip(record, settings, *surface, labelBuff, dir.path());
    }
    const double drawing = timer.nsecsElapsed() / 1e9;
    const bool ok = surface->endDocument();
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("drawing %.3f s, ending the document %.3f s\n", drawing, seconds - drawing);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%d slips to PDF in %.3f s: %.0f slips/s, peak memory %.1f MB%s\n", slips, seconds,
                slips / seconds, usage.ru_maxrss / 1024.0, ok ? "" : " (FAILED)");
    return ok ? 0 : 1;
}
