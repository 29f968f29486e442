// Saves slip files for the robustness tests, in a process of its own so that it can be killed
// in the middle of a save or run under a file-size limit.
//   slip_saver loop PATH      saves two different slips to PATH in turn, until killed
//   slip_saver limited PATH   saves a large slip under a 2,000-byte file-size limit (a full
//                             disk); exit 1 with the reason on stderr when the save fails

#include "core/SlipRecord.h"
#include "documents/SlipFile.h"
#include "core/PrintSettings.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <sys/resource.h>

using namespace sorano;

namespace {

void Fill(SlipRecord& record, const QString& text) {
    for (int n = 0; n < SlipRecord::FieldCount; ++n)
        record.setField(n, text + QString::number(n));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString path = args[2];
    PrintSettings settings;
    if (args[1] == "loop") {
        SlipRecord a;
        SlipRecord b;
        Fill(a, QString(200, u'あ'));
        Fill(b, QString(300, u'イ'));
        for (unsigned i = 0;; ++i) {
            if (!SaveSlipFile(path, i % 2 ? b : a, settings))
                return 1;
        }
    }
    if (args[1] == "limited") {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{2000, 2000};
        setrlimit(RLIMIT_FSIZE, &limit);
        SlipRecord record;
        Fill(record, QString(100, u'大'));
        const WriteResult saved = SaveSlipFile(path, record, settings);
        if (!saved) {
            QTextStream(stderr) << "slip_saver: " << saved.error << '\n';
            return 1;
        }
        return 0;
    }
    return 2;
}
