#pragma once

#include "addressbook/Contact.h"

#include <QAbstractTableModel>
#include <QList>

namespace sorano {

// The address book's contacts as a table: 氏名, フリガナ, 郵便番号, 住所, 電話番号, 会社名, one
// line each (a line break in a value shows as a blank), the shop's own address marked ★.
// Refilled whole in one step, however many contacts there are.
class ContactTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setContacts(QList<Contact> contacts);
    const Contact& contactAt(int row) const { return contacts_.at(row); }
    // The row of the contact, or -1.
    int rowOf(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Contact> contacts_;
};

} // namespace sorano
