// make_postcode_table: packs the registry's postal-code data into the compact table that
// the program folder holds.
//   make_postcode_table JSON_FOLDER OUTPUT

#include "postal/PostcodeSource.h"
#include "postal/PostcodeTableFile.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // Exactly two arguments must follow the program name, the JSON folder and the output path; any
    // other count is a usage error with exit code 2.
    if (args.size() != 3) {
        err << "usage: make_postcode_table JSON_FOLDER OUTPUT\n";
        return 2;
    }
    QString error;
    QString dataDate;
    const QList<sorano::PostcodeRow> rows = sorano::ReadPostcodeSource(args[1], &error, &dataDate);
    // An empty row list counts as failure, whatever the cause, and the reader's error text is
    // printed with exit code 1.
    if (rows.isEmpty()) {
        err << "make_postcode_table: " << error << '\n';
        return 1;
    }
    // QSaveFile writes to a temporary file and replaces OUTPUT only on commit, so a failed open,
    // write or commit leaves any earlier table at that path as it was.
    QSaveFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly) || out.write(sorano::PackPostcodeTable(rows, dataDate)) < 0 ||
        !out.commit()) {
        err << "make_postcode_table: " << args[2] << ": " << out.errorString() << '\n';
        return 1;
    }
    return 0;
}
