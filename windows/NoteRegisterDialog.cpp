/*
 * Lets the user find issued documents in the NoteStore and pick one to reopen. The constructor
 * lays out the filter fields and the results table, connects them, and runs a first search so the
 * register is filled when it opens. search() reads the fields into a NoteStore::Search. If a
 * number or amount can't be read, it shows a red message and stops. Otherwise it keeps the search
 * in current_, asks the store for the total and shows the first page. showMore() appends further
 * pages of current_, and chosen() reads the document number stored on the current row.
 */
#include "windows/NoteRegisterDialog.h"

#include "deliverynote/DeliveryNote.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorano {

namespace {

// Rows fetched per call to showMore: the first search shows this many, and each press of the more
// button adds as many again.
constexpr int PageRows = 500;
// The order must match the header labels set in the constructor and the cells built in showMore;
// ColumnCount doubles as the table's column count.
enum Column { NumberColumn, DateColumn, TitleColumn, RecipientColumn, TotalColumn, ColumnCount };

} // namespace

NoteRegisterDialog::NoteRegisterDialog(const NoteStore& store, const QDate& today, QWidget* parent)
    : QDialog(parent), store_(store), number_(new QLineEdit), customer_(new QLineEdit),
      useDates_(new QCheckBox(QStringLiteral("取引日で絞る"))), from_(new QDateEdit), to_(new QDateEdit),
      min_(new QLineEdit), max_(new QLineEdit), table_(new QTableWidget(0, ColumnCount)), count_(new QLabel) {
    setWindowTitle(QStringLiteral("発行済みの書類"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    number_->setPlaceholderText(QStringLiteral("例: 42"));
    customer_->setPlaceholderText(QStringLiteral("お客様の名前や住所の一部（空白で区切って複数）"));
    form->addRow(QStringLiteral("番号(&N)"), number_);
    form->addRow(QStringLiteral("お客様(&C)"), customer_);
    auto* dates = new QHBoxLayout;
    for (QDateEdit* date : {from_, to_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
        date->setEnabled(false);
    }
    // The range defaults to the month up to today, but it filters only while the checkbox is
    // ticked.
    from_->setDate(today.addMonths(-1));
    to_->setDate(today);
    dates->addWidget(useDates_);
    dates->addWidget(from_);
    dates->addWidget(new QLabel(QStringLiteral("〜")));
    dates->addWidget(to_);
    dates->addStretch(1);
    form->addRow(QStringLiteral("取引日"), dates);
    auto* amounts = new QHBoxLayout;
    min_->setPlaceholderText(QStringLiteral("下限"));
    max_->setPlaceholderText(QStringLiteral("上限"));
    amounts->addWidget(min_);
    amounts->addWidget(new QLabel(QStringLiteral("円 〜")));
    amounts->addWidget(max_);
    amounts->addWidget(new QLabel(QStringLiteral("円")));
    amounts->addStretch(1);
    form->addRow(QStringLiteral("合計金額"), amounts);
    layout->addLayout(form);
    auto* find = new QPushButton(QStringLiteral("検索(&F)"));
    auto* top = new QHBoxLayout;
    top->addWidget(count_, 1);
    top->addWidget(find);
    layout->addLayout(top);

    table_->setHorizontalHeaderLabels({QStringLiteral("番号"), QStringLiteral("取引日"), QStringLiteral("種類"),
                                       QStringLiteral("宛名"), QStringLiteral("合計")});
    table_->horizontalHeader()->setSectionResizeMode(RecipientColumn, QHeaderView::Stretch);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    layout->addWidget(table_, 1);
    auto* more = new QPushButton(QStringLiteral("さらに表示(&M)"));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(more, QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("開く(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    resize(760, 520);

    // The date edits follow the checkbox, so they can be changed only while the date filter is on.
    connect(useDates_, &QCheckBox::toggled, from_, &QWidget::setEnabled);
    connect(useDates_, &QCheckBox::toggled, to_, &QWidget::setEnabled);
    for (QLineEdit* field : {number_, customer_, min_, max_})
        connect(field, &QLineEdit::returnPressed, this, &NoteRegisterDialog::search);
    connect(find, &QPushButton::clicked, this, &NoteRegisterDialog::search);
    connect(more, &QPushButton::clicked, this, &NoteRegisterDialog::showMore);
    // Open closes the dialog only when a row is current, so chosen() has a number for the caller;
    // a double-click accepts directly because it always lands on a cell.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (chosen())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    search();
}

void NoteRegisterDialog::search() {
    NoteStore::Search search;
    QStringList wrong;
    if (const QString number = number_->text().trimmed(); !number.isEmpty()) {
        // The number is read with the yen parser after a "No." prefix is dropped, so "No. 42"
        // gives 42. Unreadable text, or a value outside 1 to 999999, goes into the error message
        // instead.
        const std::optional<qint64> value = ReadYen(QString(number).remove(QStringLiteral("No.")).trimmed());
        if (value && *value > 0 && *value <= 999999)
            search.number = int(*value);
        else
            wrong << QStringLiteral("番号「%1」").arg(number);
    }
    search.customer = customer_->text();
    if (useDates_->isChecked()) {
        search.from = from_->date();
        search.to = to_->date();
    }
    // An empty amount field leaves its bound unset; text that ReadYen can't parse is reported as
    // typed, trimmed.
    const auto amount = [&](QLineEdit* field, std::optional<qint64>& value) {
        if (field->text().trimmed().isEmpty())
            return;
        value = ReadYen(field->text());
        if (!value)
            wrong << QStringLiteral("金額「%1」").arg(field->text().trimmed());
    };
    amount(min_, search.minTotal);
    amount(max_, search.maxTotal);
    // Cleared before the check, so a refused search leaves no stale rows beside the error.
    table_->setRowCount(0);
    // Every unreadable field is named in one message, joined by と; current_ keeps the last search
    // that read cleanly.
    if (!wrong.isEmpty()) {
        count_->setText(QStringLiteral("<span style='color:#b00000'>%1を読めません。</span>")
                            .arg(wrong.join(QStringLiteral("と"))));
        total_ = 0;
        return;
    }
    current_ = search;
    // Counted once per search, so the label and the paging guard in showMore share one total.
    total_ = store_.count(search);
    showMore();
}

void NoteRegisterDialog::showMore() {
    const int shown = table_->rowCount();
    // Stops once every match is shown. The shown > 0 test lets the first call run even when total_
    // is 0, so the label still says nothing was found. With 1200 matches, successive calls show
    // 500, 1000, then 1200 rows, and a fourth call returns here.
    if (shown >= total_ && shown > 0)
        return;
    // The number of rows already shown is passed with the page size, so each call continues where
    // the table ends.
    for (const NoteStore::Issued& found : store_.find(current_, PageRows, shown)) {
        const int row = table_->rowCount();
        table_->insertRow(row);
        const QStringList cells = {NoteNumberText(found.number), found.date.toString(QStringLiteral("yyyy/MM/dd")),
                                   found.title, found.recipient, YenText(found.total) + QStringLiteral("円")};
        for (int column = 0; column < ColumnCount; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == TotalColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Every cell carries the document number; chosen() reads it from the number column.
            item->setData(Qt::UserRole, found.number);
            table_->setItem(row, column, item);
        }
    }
    count_->setText(total_ == 0 ? QStringLiteral("見つかりませんでした。")
                                : QStringLiteral("%1 件中 %2 件を表示").arg(YenText(total_)).arg(YenText(table_->rowCount())));
    // Selects the first row only when nothing is current, so paging with the more button keeps the
    // user's choice.
    if (table_->currentRow() < 0 && table_->rowCount() > 0)
        table_->selectRow(0);
}

std::optional<int> NoteRegisterDialog::chosen() const {
    const int row = table_->currentRow();
    // No current row, or a row without a number cell, leaves nothing to open.
    if (row < 0 || !table_->item(row, NumberColumn))
        return std::nullopt;
    return table_->item(row, NumberColumn)->data(Qt::UserRole).toInt();
}

} // namespace sorano
