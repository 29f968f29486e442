#pragma once

#include "core/WriteResult.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryFile;

namespace sorano {

// A file made for the user (a PDF, a CSV export) is whole or not there: its content goes to a
// temporary file beside the target, which replaces the target only after every write and the
// close have succeeded. A special file named as the target (a device such as /dev/full, a
// pipe) is not replaced: the finished content is written to it as it is, and a write it
// refuses is reported.
class OutputFile {
public:
    explicit OutputFile(QString target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& target() const { return target_; }
    // Where a writer that opens its file itself (a PDF printer) is to write; empty, with the
    // reason in commit(), when no temporary file can be made.
    QString workPath();
    // After the writer has closed the work file: moves or copies it to the target. `whole`
    // says whether the content the writer left is complete; when not, nothing reaches the
    // target.
    WriteResult commit(bool whole = true);

private:
    QString target_;
    std::unique_ptr<QTemporaryFile> work_;
    QString error_;
};

// Writes `bytes` to `target` as one output file (see OutputFile).
WriteResult WriteOutputFile(const QString& target, const QByteArray& bytes);

// Why a file could not be written, in the user's words, with the system's words after it.
QString OutputFailure(const QString& target, const QString& systemWords);

} // namespace sorano
