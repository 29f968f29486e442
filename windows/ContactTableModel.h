#pragma once

#include "addressbook/Contact.h"

#include <QAbstractTableModel>
#include <QList>

#include <functional>

namespace sorano {

// The address book's contacts as a table: 氏名, フリガナ, 郵便番号, 住所, 電話番号, 会社名, one
// line each (a line break in a value shows as a blank), the shop's own address marked ★.
// The contacts come a page at a time from their source, as the list scrolls, so a book of
// 100,000 contacts shows and searches at once.
class ContactTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Where the contacts come from: a page of at most `limit`, after `offset`.
    using Source = std::function<QList<Contact>(int limit, int offset)>;
    static constexpr int PageRows = 500;

    // Shows the first page of `source`.
    void setSource(Source source);
    const Contact& contactAt(int row) const { return contacts_.at(row); }
    // The row of the contact among those fetched, or -1.
    int rowOf(qint64 id) const;
    // The row of the contact, fetching pages until it shows; -1 when the source has none.
    int fetchRowOf(qint64 id);

    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    Source source_;
    QList<Contact> contacts_;
    bool more_ = false; // the last page was full
};

} // namespace sorano
