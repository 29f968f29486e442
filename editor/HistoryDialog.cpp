/*
 * Shows the print journal in a table that is filled a page at a time: refresh() counts and loads
 * the first page for the current search box and date range, showMore() appends the next page at
 * the offset of the rows already shown, and showCount() shows the totals or the journal's error.
 * rows_ holds exactly the journal rows behind the table's rows, in the same order, so a table row
 * index picks its entry. The action buttons emit a signal with the selected entry; CSV export
 * searches again with the same filter and writes every row it finds.
 */
#include "editor/HistoryDialog.h"

#include "application/JournalShare.h"
#include "storage/ServerSettings.h"

#include "application/JournalCsv.h"
#include "editor/ScreenStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorano {

HistoryDialog::HistoryDialog(PrintJournal& journal, QWidget* parent)
    : QDialog(parent), journal_(journal) {
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowTitle(QStringLiteral("印刷履歴"));
    resize(900, 520);
    setFont(ScreenFont(9));

    search_ = new QLineEdit(this);
    search_->setPlaceholderText(
        QStringLiteral("お届け先の名前・郵便番号・住所・電話番号の一部（空白で区切ってすべてを含むもの）"));
    byDate_ = new QCheckBox(QStringLiteral("期間"), this);
    // By default the range covers the last month up to today; it only filters when 期間 is checked.
    from_ = new QDateEdit(QDate::currentDate().addMonths(-1), this);
    to_ = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* date : {from_, to_}) {
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    auto* find = new QPushButton(QStringLiteral("検索"), this);
    connect(find, &QPushButton::clicked, this, &HistoryDialog::refresh);
    connect(search_, &QLineEdit::returnPressed, this, &HistoryDialog::refresh);
    auto* filters = new QHBoxLayout;
    filters->addWidget(search_, 1);
    filters->addWidget(byDate_);
    filters->addWidget(from_);
    filters->addWidget(new QLabel(QStringLiteral("～"), this));
    filters->addWidget(to_);
    filters->addWidget(find);

    table_ = new QTableWidget(this);
    table_->setColumnCount(8);
    table_->setHorizontalHeaderLabels({QStringLiteral("印刷日時"), QStringLiteral("種類"),
                                       QStringLiteral("お届け先"), QStringLiteral("郵便番号"),
                                       QStringLiteral("住所"), QStringLiteral("品名"),
                                       QStringLiteral("プリンタ"), QStringLiteral("状態")});
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->hide();
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("HistoryCount"));
    count_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    count_->setWordWrap(true);
    more_ = new QPushButton(QStringLiteral("さらに表示"), this);
    connect(more_, &QPushButton::clicked, this, &HistoryDialog::showMore);
    auto* counted = new QHBoxLayout;
    counted->addWidget(count_, 1);
    counted->addWidget(more_);

    // Each action button emits the given signal through its member pointer with the selected
    // entry, and does nothing when no row is selected.
    const auto action = [this](const QString& caption, auto signal) {
        auto* button = new QPushButton(caption, this);
        connect(button, &QPushButton::clicked, this, [this, signal] {
            if (const JournalEntry* row = chosen())
                emit(this->*signal)(*row);
        });
        return button;
    };
    encoding_ = new QComboBox(this);
    encoding_->addItems({QStringLiteral("シフトJIS"), QStringLiteral("UTF-8")});
    auto* csv = new QPushButton(QStringLiteral("CSV出力"), this);
    connect(csv, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QStringLiteral("CSV出力"), QStringLiteral("印刷履歴.csv"),
            QStringLiteral("CSV (*.csv)"));
        if (path.isEmpty())
            return;
        // Item 0 is シフトJIS, so the first choice asks for code page 932 and the second for UTF-8.
        const WriteResult written = exportCsv(path, encoding_->currentIndex() == 0);
        if (!written)
            QMessageBox::warning(this, QStringLiteral("CSV出力"), written.error);
    });
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(action(QStringLiteral("開く"), &HistoryDialog::openRequested));
    buttons->addWidget(action(QStringLiteral("再印刷"), &HistoryDialog::reprintRequested));
    buttons->addWidget(action(QStringLiteral("ライブラリに保存"), &HistoryDialog::saveRequested));
    buttons->addStretch();
    buttons->addWidget(encoding_);
    buttons->addWidget(csv);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
    layout->addLayout(counted);
    layout->addLayout(buttons);
    refresh();
}

JournalFilter HistoryDialog::filter() const {
    // With 期間 unchecked both dates are null QDate values instead of the boxes' dates.
    return {search_->text(), byDate_->isChecked() ? from_->date() : QDate(),
            byDate_->isChecked() ? to_->date() : QDate()};
}

// The count comes first; the first page is only read when the count succeeded, and a failure of
// either leaves the table empty with found_ at 0 and the journal's error kept for showCount().
void HistoryDialog::refresh() {
    rows_.clear();
    table_->setRowCount(0);
    failure_.clear();
    const std::optional<int> found = journal_.count(filter());
    const auto rows = found ? journal_.find(filter(), PageRows) : std::nullopt;
    if (!rows) {
        found_ = 0;
        failure_ = journal_.error();
    } else {
        found_ = *found;
        appendRows(*rows);
    }
    showCount();
    // Selecting the first row lets the action buttons work without a click in the table.
    if (!rows_.isEmpty())
        table_->selectRow(0);
}

void HistoryDialog::showMore() {
    // The offset is the number of rows already shown, so with 2,000 shown the next call asks for
    // rows from 2,000 on. A failed read keeps the rows shown and only records the error.
    const auto rows = journal_.find(filter(), PageRows, int(rows_.size()));
    if (!rows)
        failure_ = journal_.error();
    else
        appendRows(*rows);
    showCount();
}

void HistoryDialog::appendRows(const QList<JournalEntry>& rows) {
    // Only the rows added by this call get new table items; earlier rows keep theirs.
    const int first = int(rows_.size());
    rows_ += rows;
    table_->setRowCount(int(rows_.size()));
    for (int r = first; r < rows_.size(); ++r) {
        const JournalEntry& row = rows_[r];
        // Print times are shown in local time.
        const QStringList cells{row.printedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                row.kind,
                                row.recipientName,
                                row.recipientPostal,
                                row.recipientAddress,
                                row.items,
                                row.printer,
                                StatusCaption(row.status)};
        for (int c = 0; c < cells.size(); ++c)
            table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// On failure the label shows only the error, in red; otherwise the counts use Japanese digit
// grouping, so 12345 found with 2000 shown reads "12,345 件中 2,000 件を表示".
void HistoryDialog::showCount() {
    const QLocale locale(QLocale::Japanese, QLocale::Japan);
    if (!failure_.isEmpty()) {
        count_->setStyleSheet(QStringLiteral("color: #b00000;"));
        count_->setText(failure_);
    } else {
        count_->setStyleSheet(QString());
        QString text = QStringLiteral("%1 件中 %2 件を表示").arg(locale.toString(found_), locale.toString(rows_.size()));
        // With a shop's shared journal: what this station has not handed to the server yet.
        const QString dataFolder = QFileInfo(journal_.path()).absolutePath();
        QString problem;
        // The server settings are read from the folder holding the journal; without them no
        // waiting count is added, and a waiting count of 0 adds nothing either.
        if (const std::optional<ServerSettings> server = ReadServerSettings(dataFolder, &problem)) {
            const int waiting = JournalShare(journal_.path(), *server).waiting();
            if (waiting > 0)
                text += QStringLiteral("　サーバーに送っていない行が %1 件あります（次の印刷のときに送ります）")
                            .arg(locale.toString(waiting));
        }
        count_->setText(text);
    }
    // For example, with 4,500 found the button is on at 2,000 and 4,000 rows shown and off at
    // 4,500; it is also off while an error is shown.
    more_->setEnabled(failure_.isEmpty() && rows_.size() < found_);
}

WriteResult HistoryDialog::exportCsv(const QString& path, bool cp932) const {
    // No page limit is given, so the export holds every row the current filter finds, not only
    // those shown.
    const std::optional<QList<JournalEntry>> rows = journal_.find(filter());
    if (!rows)
        return {false, journal_.error()};
    return WriteJournalCsv(*rows, path, cp932);
}

// The pointer leads into rows_ and holds only until rows_ changes, so callers use it at once.
const JournalEntry* HistoryDialog::chosen() const {
    const int row = table_->currentRow();
    return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}

} // namespace sorano
