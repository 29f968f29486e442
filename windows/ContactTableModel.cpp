/*
 * Keeps the contacts fetched so far from a paging source and shows them as a six-column table to
 * Qt views. setSource resets the model with the first page; the view then calls canFetchMore and
 * fetchMore as it scrolls, each call appending the next page at an offset equal to the rows
 * already held. fetchRowOf pulls pages until a given contact appears.
 */
#include "windows/ContactTableModel.h"

#include "core/Cp932Text.h"

namespace sorano {

namespace {

// The order here is the order of the header captions and of the cases in data().
enum Column { NameColumn, FuriganaColumn, PostalColumn, AddressColumn, PhoneColumn, CompanyColumn, ColumnCount };

} // namespace

void ContactTableModel::setSource(Source source) {
    beginResetModel();
    source_ = std::move(source);
    contacts_ = source_ ? source_(PageRows, 0) : QList<Contact>();
    // A full page only suggests more rows. With exactly 500 contacts, one later fetch returns an
    // empty page, which clears more_.
    more_ = contacts_.size() == PageRows;
    endResetModel();
}

bool ContactTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && more_;
}

void ContactTableModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !more_ || !source_)
        return;
    // The offset is the number of rows already held, so each page starts right after the last.
    const QList<Contact> page = source_(PageRows, int(contacts_.size()));
    more_ = page.size() == PageRows;
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(contacts_.size()), int(contacts_.size() + page.size() - 1));
    contacts_ += page;
    endInsertRows();
}

int ContactTableModel::fetchRowOf(qint64 id) {
    int row = rowOf(id);
    // Ends when the contact is found or a short page clears more_. Each new page is searched only
    // from `before`.
    while (row < 0 && more_) {
        const qsizetype before = contacts_.size();
        fetchMore({});
        for (qsizetype r = before; r < contacts_.size() && row < 0; ++r)
            if (contacts_[r].id == id)
                row = int(r);
    }
    return row;
}

int ContactTableModel::rowOf(qint64 id) const {
    for (qsizetype row = 0; row < contacts_.size(); ++row)
        if (contacts_[row].id == id)
            return int(row);
    return -1;
}

int ContactTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(contacts_.size());
}

int ContactTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ContactTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= contacts_.size())
        return {};
    const Contact& c = contacts_.at(index.row());
    // Every column gives the contact's id for Qt::UserRole.
    if (role == Qt::UserRole)
        return c.id;
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case NameColumn:
        return OneLine(c.own ? QStringLiteral("★ ") + c.name : c.name);
    case FuriganaColumn:
        return OneLine(c.furigana);
    case PostalColumn:
        return OneLine(c.postalCode);
    case AddressColumn:
        // Empty trailing parts leave only trailing blanks, which trimmed() removes.
        return OneLine(QStringList{c.address1, c.address2, c.address3}.join(u' ').trimmed());
    case PhoneColumn:
        return OneLine(c.phone);
    case CompanyColumn:
        return OneLine(c.company);
    default:
        return {};
    }
}

QVariant ContactTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const QStringList Captions{QStringLiteral("氏名"), QStringLiteral("フリガナ"),
                                      QStringLiteral("郵便番号"), QStringLiteral("住所"),
                                      QStringLiteral("電話番号"), QStringLiteral("会社名")};
    // value() gives an empty string for a section outside the six.
    return Captions.value(section);
}

} // namespace sorano
