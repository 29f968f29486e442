#pragma once

#include "deliverynote/NoteStore.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace sorano {

// The register of issued documents: every one can be found by its number, the customer, a
// range of transaction dates and a range of totals, and opened again.
class NoteRegisterDialog : public QDialog {
    Q_OBJECT

public:
    NoteRegisterDialog(const NoteStore& store, const QDate& today, QWidget* parent = nullptr);

    // Finds what the fields ask for and shows it.
    void search();
    // The number of the document chosen, once the dialog is accepted.
    std::optional<int> chosen() const;

    QLineEdit* numberField() const { return number_; }
    QLineEdit* customerField() const { return customer_; }
    QLineEdit* minField() const { return min_; }
    QLineEdit* maxField() const { return max_; }
    QCheckBox* datesBox() const { return useDates_; }
    QDateEdit* fromField() const { return from_; }
    QDateEdit* toField() const { return to_; }
    QTableWidget* table() const { return table_; }
    QLabel* countLabel() const { return count_; }

private:
    void showMore();

    const NoteStore& store_;
    NoteStore::Search current_;
    QLineEdit* number_;
    QLineEdit* customer_;
    QCheckBox* useDates_;
    QDateEdit* from_;
    QDateEdit* to_;
    QLineEdit* min_;
    QLineEdit* max_;
    QTableWidget* table_;
    QLabel* count_;
    int total_ = 0;
};

} // namespace sorano
