#pragma once

#include "addressbook/ContactColumns.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>

class QComboBox;
class QLabel;
class QTableWidget;

namespace sorano {

// Asks what each column of a CSV file holds, with the known headers already chosen, and
// shows the first rows as they will import with the columns left unused; both follow every
// change of a choice.
class CsvMappingDialog : public QDialog {
    Q_OBJECT

public:
    CsvMappingDialog(const QStringList& headers, const QList<QStringList>& firstRows,
                     QWidget* parent = nullptr);
    // The user's choice for every column, by header.
    QHash<QString, ContactField> chosen() const;
    QTableWidget* preview() const { return preview_; }
    QLabel* unusedColumns() const { return unused_; }

private:
    void showPreview();

    QStringList headers_;
    QList<QStringList> firstRows_;
    QList<QComboBox*> choices_;
    QTableWidget* preview_ = nullptr;
    QLabel* unused_ = nullptr;
};

} // namespace sorano
