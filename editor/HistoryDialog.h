#pragma once

#include "application/PrintJournal.h"
#include "core/Cp932Text.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableWidget;

namespace sorano {

// The print history: the journal's rows, newest first, searched by name, postal code or
// address words and by a date range; for the chosen row 開く, 再印刷 and ライブラリに保存 (the
// window does them with the slip exactly as printed), and CSV export of the rows shown.
class HistoryDialog : public QDialog {
    Q_OBJECT

public:
    HistoryDialog(PrintJournal& journal, QWidget* parent);

    QLineEdit* searchBox() const { return search_; }
    QTableWidget* table() const { return table_; }
    const QList<JournalEntry>& rows() const { return rows_; }
    // Searches again with what the boxes hold.
    void refresh();
    // Writes the rows shown to `path`.
    WriteResult exportCsv(const QString& path, bool cp932) const;

signals:
    void openRequested(const sorano::JournalEntry& row);
    void reprintRequested(const sorano::JournalEntry& row);
    void saveRequested(const sorano::JournalEntry& row);

private:
    const JournalEntry* chosen() const;

    PrintJournal& journal_;
    QLineEdit* search_ = nullptr;
    QCheckBox* byDate_ = nullptr;
    QDateEdit* from_ = nullptr;
    QDateEdit* to_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QTableWidget* table_ = nullptr;
    QList<JournalEntry> rows_;
};

} // namespace sorano
