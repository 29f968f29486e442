#pragma once

#include "addressbook/ContactColumns.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>

class QComboBox;

namespace sorano {

// Asks what each column of a CSV file holds, with the known headers already chosen.
class CsvMappingDialog : public QDialog {
    Q_OBJECT

public:
    CsvMappingDialog(const QStringList& headers, QWidget* parent = nullptr);
    // The user's choice for every column, by header.
    QHash<QString, ContactField> chosen() const;

private:
    QStringList headers_;
    QList<QComboBox*> choices_;
};

} // namespace sorano
