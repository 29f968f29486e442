#pragma once

#include "postal/PostcodeEntry.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace sorano {

// The national postal-code table in the compact file that the build makes from the
// registry's data: loaded in one read, with no parsing beyond checking that every number in
// it points inside it. A damaged file is refused as a whole, never half used. Every code is
// listed as it is: a code the table does not hold is not answered.
class PostcodeTable {
public:
    // The table of the file at `path`; nothing when it is missing or damaged, and then
    // `error` says so in the user's words, naming the file.
    static std::optional<PostcodeTable> open(const QString& path, QString* error = nullptr);
    // The same from the file's bytes (`name` names it in the error).
    static std::optional<PostcodeTable> fromBytes(const QByteArray& bytes, const QString& name,
                                                  QString* error = nullptr);

    // The entries whose code begins with `digits` (1 to 7 half-width digits), in code order,
    // at most `limit` (all when negative).
    QList<PostcodeEntry> lookup(QStringView digits, qsizetype limit = -1) const;
    // The entries whose address, business name or reading holds every one of `words`, each
    // compared as AddressKey makes it, in code order, at most `limit`.
    QList<PostcodeEntry> search(const QStringList& words, qsizetype limit = -1) const;
    // The entries of the longest address that `address` begins with (a whole address as
    // written: the prefecture and the district may be left out, the house number follows);
    // the area's own codes before a business's of the same address.
    QList<PostcodeEntry> matchAddress(const QString& address, qsizetype limit = -1) const;
    qsizetype entryCount() const;
    // How current the data is: "2025-09-30"; empty when the file does not say.
    QString dataDate() const;

private:
    struct Data;
    explicit PostcodeTable(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;
};

} // namespace sorano
