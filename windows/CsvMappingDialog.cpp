#include "windows/CsvMappingDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sorano {

CsvMappingDialog::CsvMappingDialog(const QStringList& headers, QWidget* parent)
    : QDialog(parent), headers_(headers) {
    setWindowTitle(QStringLiteral("CSV の列の割り当て"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("それぞれの列に入っているものを選んでください。"
                                                "氏名と住所は必ず選んでください。"),
                                 this));
    auto* form = new QFormLayout;
    const QList<std::optional<ContactField>> known = MapColumns(headers);
    for (qsizetype i = 0; i < headers.size(); ++i) {
        auto* choice = new QComboBox(this);
        for (ContactField field : AllContactFields())
            choice->addItem(FieldCaption(field), int(field));
        choice->setCurrentIndex(choice->findData(int(known[i].value_or(ContactField::Ignored))));
        form->addRow(headers[i].isEmpty() ? QStringLiteral("（%1列目）").arg(i + 1) : headers[i], choice);
        choices_ << choice;
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("取り込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("やめる"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QHash<QString, ContactField> CsvMappingDialog::chosen() const {
    QHash<QString, ContactField> chosen;
    for (qsizetype i = 0; i < headers_.size(); ++i)
        chosen.insert(headers_[i].trimmed(), ContactField(choices_[i]->currentData().toInt()));
    return chosen;
}

} // namespace sorano
