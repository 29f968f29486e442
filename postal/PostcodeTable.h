#pragma once

#include "postal/PostcodeEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <optional>

namespace sorano {

// The national postal-code table in the compact file that the build makes from the
// registry's data: loaded in one read, with no parsing beyond checking that every number in
// it points inside it. A damaged file is refused as a whole, never half used.
class PostcodeTable {
public:
    // The table of the file at `path`; nothing when it is missing or damaged, and then
    // `error` says so in the user's words, naming the file.
    static std::optional<PostcodeTable> open(const QString& path, QString* error = nullptr);
    // The same from the file's bytes (`name` names it in the error).
    static std::optional<PostcodeTable> fromBytes(const QByteArray& bytes, const QString& name,
                                                  QString* error = nullptr);

    // The entries whose code begins with `digits` (1 to 7 half-width digits), in code order,
    // at most `limit` (all when negative). A seven-digit code of a large building, whose
    // floors the table does not list one by one, gives the building.
    QList<PostcodeEntry> lookup(QStringView digits, qsizetype limit = -1) const;
    // The entries whose address holds every one of `words`, in code order, at most `limit`.
    QList<PostcodeEntry> search(const QStringList& words, qsizetype limit = -1) const;
    qsizetype entryCount() const;

private:
    struct Data;
    explicit PostcodeTable(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

} // namespace sorano
