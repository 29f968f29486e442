#pragma once

#include "application/PrintJournal.h"
#include "core/Cp932Text.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sorano {

// The print history: the journal's rows, newest first, searched by words (each found in the
// recipient's name, postal code, address or telephone) and by a date range, a page at a time
// with the count of rows found in sight; for the chosen row 開く, 再印刷 and ライブラリに保存
// (the window does them with the slip exactly as printed), and CSV export of every row found.
// A journal that cannot be read says so, with its path and the reason.
class HistoryDialog : public QDialog {
    Q_OBJECT

public:
    HistoryDialog(PrintJournal& journal, QWidget* parent);

    QLineEdit* searchBox() const { return search_; }
    QTableWidget* table() const { return table_; }
    const QList<JournalEntry>& rows() const { return rows_; }
    // "12,345 件中 2,000 件を表示", or why the journal cannot be read.
    QLabel* countLabel() const { return count_; }
    QPushButton* moreButton() const { return more_; }
    // Rows shown at a time.
    static constexpr int PageRows = 2000;

    // Searches again with what the boxes hold, from the newest row.
    void refresh();
    // Shows the next page of rows under those shown.
    void showMore();
    // Writes every row that the search finds to `path`.
    WriteResult exportCsv(const QString& path, bool cp932) const;

signals:
    void openRequested(const sorano::JournalEntry& row);
    void reprintRequested(const sorano::JournalEntry& row);
    void saveRequested(const sorano::JournalEntry& row);

private:
    const JournalEntry* chosen() const;
    JournalFilter filter() const;
    void appendRows(const QList<JournalEntry>& rows);
    void showCount();

    PrintJournal& journal_;
    QLineEdit* search_ = nullptr;
    QCheckBox* byDate_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* more_ = nullptr;
    QList<JournalEntry> rows_;
    int found_ = 0; // rows that the search finds
    QString failure_; // why the journal cannot be read, when it cannot
};

} // namespace sorano
