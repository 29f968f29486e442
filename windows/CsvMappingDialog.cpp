/*
 * Builds a dialog with one combo box per CSV column, each offering every contact field and
 * starting at the field MapColumns guesses from that header, or Ignored when it has no guess.
 * Every change of a combo box reruns showPreview, which maps the columns again with the current
 * choices, converts the sample rows with ContactFromCsv and lists the columns left unused.
 * chosen() reads the combo boxes back into a header-to-field map, which both the preview and the
 * caller use.
 */
#include "windows/CsvMappingDialog.h"

#include "addressbook/Contact.h"
#include "addressbook/ContactCsv.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorano {

CsvMappingDialog::CsvMappingDialog(const QStringList& headers, const QList<QStringList>& firstRows,
                                   QWidget* parent)
    : QDialog(parent), headers_(headers), firstRows_(firstRows) {
    setWindowTitle(QStringLiteral("CSV の列の割り当て"));
    resize(760, 560);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("それぞれの列に入っているものを選んでください。"
                                                "氏名と住所は必ず選んでください。"),
                                 this));
    auto* columns = new QWidget(this);
    auto* form = new QFormLayout(columns);
    // Guesses made from the header text alone; columns it cannot place start at Ignored.
    const QList<std::optional<ContactField>> known = MapColumns(headers);
    for (qsizetype i = 0; i < headers.size(); ++i) {
        auto* choice = new QComboBox(columns);
        for (ContactField field : AllContactFields())
            choice->addItem(FieldCaption(field), int(field));
        // Each item's data is the field's int value, so findData selects by field rather than by
        // caption.
        choice->setCurrentIndex(choice->findData(int(known[i].value_or(ContactField::Ignored))));
        connect(choice, &QComboBox::currentIndexChanged, this, &CsvMappingDialog::showPreview);
        // A blank header is shown by its 1-based position, e.g. the third column reads （3列目）.
        form->addRow(headers[i].isEmpty() ? QStringLiteral("（%1列目）").arg(i + 1) : headers[i], choice);
        // choices_ is in column order, which chosen() relies on to pair each box with the header
        // at the same index.
        choices_ << choice;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(columns);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);

    layout->addWidget(new QLabel(QStringLiteral("取り込まれる内容（はじめの行）:"), this));
    preview_ = new QTableWidget(this);
    preview_->setObjectName(QStringLiteral("CsvPreview"));
    // The six columns are the contact parts showPreview fills, in the same order as its cells
    // list.
    preview_->setColumnCount(6);
    preview_->setHorizontalHeaderLabels({QStringLiteral("氏名"), QStringLiteral("会社名"),
                                         QStringLiteral("郵便番号"), QStringLiteral("住所"),
                                         QStringLiteral("電話番号"), QStringLiteral("備考")});
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->hide();
    preview_->horizontalHeader()->setStretchLastSection(true);
    preview_->setMaximumHeight(130);
    layout->addWidget(preview_);
    unused_ = new QLabel(this);
    unused_->setObjectName(QStringLiteral("CsvUnusedColumns"));
    unused_->setWordWrap(true);
    layout->addWidget(unused_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("取り込む"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("やめる"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Fills the preview once so it is correct before any choice changes.
    showPreview();
}

void CsvMappingDialog::showPreview() {
    // Passes the current choices to MapColumns, so the preview shows what an import using chosen()
    // would produce.
    const QList<std::optional<ContactField>> fields = MapColumns(headers_, chosen());
    preview_->setRowCount(int(firstRows_.size()));
    for (int r = 0; r < firstRows_.size(); ++r) {
        const Contact c = ContactFromCsv(firstRows_[r], fields);
        // The three address parts are joined with spaces and trimmed, so empty parts leave no
        // stray spaces at the ends.
        const QStringList cells{c.name, c.company, c.postalCode,
                                QStringList{c.address1, c.address2, c.address3}.join(u' ').trimmed(),
                                c.phone, c.note};
        for (int column = 0; column < cells.size(); ++column)
            preview_->setItem(r, column, new QTableWidgetItem(cells[column]));
    }
    QStringList unused;
    for (qsizetype i = 0; i < headers_.size(); ++i) {
        // fields.value(i) yields an empty optional for an index past the list's end, so a column
        // MapColumns did not return counts as unused, as does one mapped to Ignored.
        if (!fields.value(i) || *fields.value(i) == ContactField::Ignored)
            unused << (headers_[i].isEmpty() ? QStringLiteral("（%1列目）").arg(i + 1) : headers_[i]);
    }
    unused_->setText(unused.isEmpty() ? QStringLiteral("使わない列はありません。")
                                      : QStringLiteral("使わない列: %1").arg(unused.join(QStringLiteral("、"))));
}

QHash<QString, ContactField> CsvMappingDialog::chosen() const {
    QHash<QString, ContactField> chosen;
    // Stops at the shorter of the two lists. Keys are trimmed headers, so when two headers trim to
    // the same text only the later column's choice is kept.
    for (qsizetype i = 0; i < headers_.size() && i < choices_.size(); ++i)
        chosen.insert(headers_[i].trimmed(), ContactField(choices_[i]->currentData().toInt()));
    return chosen;
}

} // namespace sorano
