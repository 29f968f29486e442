/*
 * A main window for writing a delivery note or invoice: a row of type, date and number, a
 * recipient form, the seller, a table of lines and a tax summary. The form is filled either from
 * the data a shipping slip hands over (loadHandoff) or from a document already issued
 * (showIssued), and note() reads it back into a DeliveryNote that refreshSums totals and deliver
 * outputs. The flag filling_ marks changes made by code, so slots that react to user edits skip
 * them; methods save and restore it around nested changes. While issued_ holds a document the
 * window shows it unchanged, and the first user edit, through leaveIssued, turns it into a new
 * draft with the next free number.
 */
#include "windows/DeliveryNoteWindow.h"

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "deliverynote/NoteDate.h"
#include "deliverynote/NoteHandoff.h"
#include "deliverynote/NoteOutput.h"
#include "deliverynote/NoteStore.h"
#include "windows/NoteRegisterDialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace sorano {

namespace {

// Title of every warning and question the window raises.
const QString Name = QStringLiteral("納品書作成");
// Table column indices, in the order of the header labels set in the constructor; ColumnCount
// sizes the table.
enum Column { ItemColumn, QuantityColumn, UnitColumn, PriceColumn, RateColumn, AmountColumn, ColumnCount };
// Blank rows kept below the filled lines so the user can type new ones.
constexpr int EmptyRows = 3;

// A missing item reads as empty text, and surrounding spaces never count, so a cell of only spaces
// is empty.
QString Cell(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Background of a row that cannot be read; rowMarked detects marked rows by this exact colour, so
// it also serves as the marker.
const QColor UnreadableRow(255, 215, 215);

} // namespace

QString DeliveryNoteWindow::Title() { return QStringLiteral("Kivana[Pipitworksアプリ]"); }

DeliveryNoteWindow::DeliveryNoteWindow(NoteStore& store, const QString& dataFolder, const Clock& clock,
                                       Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), store_(store), dataFolder_(dataFolder), clock_(clock), dialogs_(dialogs),
      settings_(ReadNoteSettings(dataFolder)), type_(new QComboBox), honorific_(new QComboBox),
      prices_(new QComboBox), number_(new QSpinBox),
      issuedLabel_(new QLabel),
      date_(new QDateEdit), postal_(new QLineEdit), address_(new QLineEdit), name_(new QLineEdit),
      phone_(new QLineEdit), rows_(new QTableWidget(0, ColumnCount)), rounding_(new QComboBox),
      sums_(new QLabel), remark_(new QLabel), seller_(new QLabel) {
    setWindowTitle(Title());
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    type_->addItem(QStringLiteral("納品書"), int(NoteType::DeliveryNote));
    type_->addItem(QStringLiteral("請求書"), int(NoteType::Invoice));
    type_->addItem(QStringLiteral("納品書兼請求書"), int(NoteType::DeliveryNoteAndInvoice));
    date_->setCalendarPopup(true);
    date_->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    date_->setDate(clock_.today());
    top->addWidget(new QLabel(QStringLiteral("種類:")));
    top->addWidget(type_);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("取引日:")));
    top->addWidget(date_);
    top->addSpacing(16);
    number_->setRange(1, 999999);
    number_->setPrefix(QStringLiteral("No. "));
    // Starts at the number the store would issue next.
    number_->setValue(store_.nextNumber());
    top->addWidget(new QLabel(QStringLiteral("番号:")));
    top->addWidget(number_);
    top->addWidget(issuedLabel_);
    top->addStretch(1);
    layout->addLayout(top);

    auto* parties = new QHBoxLayout;
    auto* recipient = new QGroupBox(QStringLiteral("お届け先（宛名）"));
    auto* form = new QFormLayout(recipient);
    form->addRow(QStringLiteral("郵便番号"), postal_);
    form->addRow(QStringLiteral("住所"), address_);
    auto* nameRow = new QHBoxLayout;
    honorific_->addItem(PersonHonorific);
    honorific_->addItem(CompanyHonorific);
    nameRow->addWidget(name_, 1);
    nameRow->addWidget(honorific_);
    form->addRow(QStringLiteral("氏名"), nameRow);
    form->addRow(QStringLiteral("電話番号"), phone_);
    parties->addWidget(recipient, 3);
    auto* sellerBox = new QGroupBox(QStringLiteral("発行元"));
    auto* sellerLayout = new QVBoxLayout(sellerBox);
    seller_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    sellerLayout->addWidget(seller_);
    auto* settings = new QPushButton(QStringLiteral("発行元の設定(&E)…"));
    sellerLayout->addWidget(settings);
    sellerLayout->addStretch(1);
    parties->addWidget(sellerBox, 2);
    layout->addLayout(parties);

    rows_->setHorizontalHeaderLabels({QStringLiteral("品名"), QStringLiteral("数量"), QStringLiteral("単位"),
                                      QStringLiteral("単価"), QStringLiteral("税率"), QStringLiteral("金額")});
    rows_->horizontalHeader()->setSectionResizeMode(ItemColumn, QHeaderView::Stretch);
    layout->addWidget(rows_, 1);

    auto* bottom = new QHBoxLayout;
    rounding_->addItem(QStringLiteral("消費税の端数: 切り捨て"), int(TaxRounding::Down));
    rounding_->addItem(QStringLiteral("消費税の端数: 四捨五入"), int(TaxRounding::HalfUp));
    rounding_->addItem(QStringLiteral("消費税の端数: 切り上げ"), int(TaxRounding::Up));
    // The rounding and price-mode boxes start at the saved settings; a user change to either
    // writes the settings back.
    rounding_->setCurrentIndex(rounding_->findData(int(settings_.rounding)));
    prices_->addItem(QStringLiteral("単価・金額は税抜（外税）"), int(PriceMode::Exclusive));
    prices_->addItem(QStringLiteral("単価・金額は税込（内税）"), int(PriceMode::Inclusive));
    prices_->setCurrentIndex(prices_->findData(int(settings_.prices)));
    bottom->addWidget(rounding_);
    bottom->addWidget(prices_);
    bottom->addStretch(1);
    bottom->addWidget(sums_);
    layout->addLayout(bottom);
    remark_->setWordWrap(true);
    remark_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(remark_);

    auto* buttons = new QHBoxLayout;
    auto* reload = new QPushButton(QStringLiteral("送り状から読み込む(&R)"));
    auto* reopen = new QPushButton(QStringLiteral("発行済みを開く(&O)…"));
    auto* pdf = new QPushButton(QStringLiteral("PDF に保存(&S)…"));
    auto* print = new QPushButton(QStringLiteral("印刷(&P)…"));
    buttons->addWidget(reload);
    buttons->addWidget(reopen);
    buttons->addStretch(1);
    buttons->addWidget(pdf);
    buttons->addWidget(print);
    layout->addLayout(buttons);
    setCentralWidget(central);
    resize(900, 640);

    // Every user edit of the form turns an issued document back into a draft; the sums are
    // refreshed for code changes too.
    const auto changed = [this] {
        if (!filling_)
            leaveIssued();
        refreshSums();
    };
    connect(type_, &QComboBox::currentIndexChanged, this, changed);
    connect(date_, &QDateEdit::dateChanged, this, [this, changed] {
        if (!filling_)
            unreadDate_.clear(); // the user chose the date
        changed();
    });
    connect(number_, &QSpinBox::valueChanged, this, changed);
    for (QLineEdit* box : {postal_, address_, name_, phone_})
        connect(box, &QLineEdit::textEdited, this, changed);
    // 御中 is offered for a company's name until the user chooses for themselves.
    connect(name_, &QLineEdit::textEdited, this, [this] {
        if (!honorificChosen_)
            honorific_->setCurrentText(LooksLikeCompany(name_->text()) ? CompanyHonorific : PersonHonorific);
    });
    // activated is emitted only for a choice made by the user, so the setCurrentText calls
    // elsewhere do not stop the suggestion.
    connect(honorific_, &QComboBox::activated, this, [this] { honorificChosen_ = true; });
    connect(honorific_, &QComboBox::currentIndexChanged, this, changed);
    // Cell edits go through rowChanged, which recomputes the amount and marks unreadable rows.
    connect(rows_, &QTableWidget::cellChanged, this, &DeliveryNoteWindow::rowChanged);
    connect(rounding_, &QComboBox::currentIndexChanged, this, [this, changed] {
        // Returns when code sets the box, as loadHandoff and showIssued do, so showing a
        // document's rounding neither saves it as the setting nor recomputes rows; those methods
        // refresh the sums themselves.
        if (filling_)
            return;
        settings_.rounding = TaxRounding(rounding_->currentData().toInt());
        WriteNoteSettings(dataFolder_, settings_);
        // Row amounts computed from a quantity and a price round the same way.
        filling_ = true;
        // With filling_ set, the amount changes made here do not reach rowChanged.
        for (int r = 0; r < rows_->rowCount(); ++r)
            settleRow(r, QuantityColumn);
        filling_ = false;
        changed();
    });
    connect(prices_, &QComboBox::currentIndexChanged, this, [this, changed] {
        if (filling_)
            return;
        settings_.prices = PriceMode(prices_->currentData().toInt());
        WriteNoteSettings(dataFolder_, settings_);
        changed();
    });
    connect(settings, &QPushButton::clicked, this, &DeliveryNoteWindow::editSettings);
    connect(reload, &QPushButton::clicked, this, &DeliveryNoteWindow::loadHandoff);
    connect(reopen, &QPushButton::clicked, this, &DeliveryNoteWindow::chooseIssued);
    connect(pdf, &QPushButton::clicked, this, &DeliveryNoteWindow::choosePdf);
    connect(print, &QPushButton::clicked, this, &DeliveryNoteWindow::choosePrinter);
    // Checks and shows the seller read from the data folder, then adds the blank rows.
    applySettings(settings_);
    setRows({});
}

void DeliveryNoteWindow::loadHandoff() {
    // Without handed-over data only a status message is shown and the form is left as it is.
    std::optional<NoteHandoff> handoff = ReadNoteHandoff(dataFolder_);
    if (!handoff) {
        statusBar()->showMessage(QStringLiteral("送り状から渡されたデータ（fromSR.sys）がありません。"), 6000);
        return;
    }
    const DeliveryNote draft = DraftNote(*handoff, settings_, store_,
                                         NoteType(type_->currentData().toInt()), clock_.today());
    // Everything set until filling_ is cleared is a code change, so no slot leaves an issued
    // state, saves settings or recomputes rows.
    filling_ = true;
    // A loaded draft is never an issued document, and it takes the store's next number.
    issued_.reset();
    handoff_ = std::move(handoff);
    number_->setValue(store_.nextNumber());
    // An invalid draft date falls back to today; unreadDate_ keeps the slip's date text so the
    // remark and issueProblem ask the user to pick a date.
    date_->setDate(draft.date.isValid() ? draft.date : clock_.today());
    unreadDate_ = handoff_->unreadDate;
    postal_->setText(draft.recipient.postalCode);
    address_->setText(draft.recipient.address);
    name_->setText(draft.recipient.name);
    phone_->setText(draft.recipient.phone);
    honorific_->setCurrentText(draft.honorific);
    // The honorific follows the typed name again until the user picks one.
    honorificChosen_ = false;
    rounding_->setCurrentIndex(rounding_->findData(int(settings_.rounding)));
    prices_->setCurrentIndex(prices_->findData(int(settings_.prices)));
    showSeller(settings_.seller);
    setRows(draft.lines);
    filling_ = false;
    refreshSums();
}

void DeliveryNoteWindow::showIssued(const DeliveryNote& note) {
    filling_ = true;
    // Dropping the handoff hides its remarks; honorificChosen_ is set so editing the name keeps
    // the stored honorific.
    handoff_.reset();
    unreadDate_.clear();
    type_->setCurrentIndex(type_->findData(int(note.type)));
    date_->setDate(note.date);
    postal_->setText(note.recipient.postalCode);
    address_->setText(note.recipient.address);
    name_->setText(note.recipient.name);
    phone_->setText(note.recipient.phone);
    honorific_->setCurrentText(note.honorific);
    honorificChosen_ = true;
    // The document's own settings, not today's.
    rounding_->setCurrentIndex(rounding_->findData(int(note.rounding)));
    prices_->setCurrentIndex(prices_->findData(int(note.prices)));
    showSeller(note.seller);
    setRows(note.lines);
    filling_ = false;
    // From here note() returns this document unchanged and refreshSums shows its number and the
    // issued label.
    issued_ = note;
    refreshSums();
}

void DeliveryNoteWindow::setRows(const QList<NoteLine>& lines) {
    // Saves and restores filling_ so it works both inside loadHandoff or showIssued and on its
    // own; rows added here never count as user edits.
    const bool filling = filling_;
    filling_ = true;
    rows_->setRowCount(0);
    for (const NoteLine& line : lines)
        addRow(line);
    for (int i = 0; i < EmptyRows; ++i)
        addRow(NoteLine{{}, {}, {}, {}, settings_.seller.defaultTaxRate, 0});
    filling_ = filling;
}

void DeliveryNoteWindow::addRow(const NoteLine& line) {
    const int row = rows_->rowCount();
    rows_->insertRow(row);
    // A blank line shows an empty amount instead of 0 yen.
    const bool hasAmount = line.amount != 0 || !line.item.isEmpty() || !line.quantity.isEmpty();
    rows_->setItem(row, ItemColumn, new QTableWidgetItem(line.item));
    rows_->setItem(row, QuantityColumn, new QTableWidgetItem(line.quantity));
    rows_->setItem(row, UnitColumn, new QTableWidgetItem(line.unit));
    rows_->setItem(row, PriceColumn, new QTableWidgetItem(line.unitPrice));
    rows_->setItem(row, AmountColumn, new QTableWidgetItem(hasAmount ? YenText(line.amount) : QString()));
    for (const int column : {QuantityColumn, PriceColumn, AmountColumn})
        rows_->item(row, column)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* rate = new QComboBox;
    rate->addItem(QStringLiteral("10%"), StandardTaxRate);
    rate->addItem(QStringLiteral("8%（軽減）"), ReducedTaxRate);
    rate->setCurrentIndex(rate->findData(line.taxRate));
    rows_->setCellWidget(row, RateColumn, rate);
    // The lambda holds the box, not a row number, so it finds its row again by cell widget. A user
    // change remembers the rate for the row's item name, which rowChanged later applies when that
    // name is typed.
    connect(rate, &QComboBox::currentIndexChanged, this, [this, rate] {
        for (int r = 0; r < rows_->rowCount(); ++r)
            if (rows_->cellWidget(r, RateColumn) == rate && !filling_) {
                store_.setRate(Cell(rows_, r, ItemColumn), rate->currentData().toInt());
                leaveIssued();
            }
        refreshSums();
    });
    // Marks the row red if the values it was given cannot be read.
    markRow(row);
}

// A change to an issued document makes a new one, which takes the next number.
void DeliveryNoteWindow::leaveIssued() {
    // Does nothing for a draft; the number change runs with filling_ set and then restores the
    // caller's value.
    if (!issued_)
        return;
    issued_.reset();
    const bool filling = filling_;
    filling_ = true;
    number_->setValue(store_.nextNumber());
    filling_ = filling;
}

void DeliveryNoteWindow::setRowRate(int row, int rate) {
    // Relies on the cell holding the rate box that addRow installs.
    auto* box = static_cast<QComboBox*>(rows_->cellWidget(row, RateColumn));
    box->setCurrentIndex(box->findData(rate));
}

bool DeliveryNoteWindow::rowMarked(int row) const {
    const QTableWidgetItem* item = rows_->item(row, AmountColumn);
    // Reads the mark from the amount cell's background, which markRow sets on the text columns
    // together.
    return item && item->background().color() == UnreadableRow;
}

// A row whose quantity, price or amount cannot be read is red, and says why when pointed at.
void DeliveryNoteWindow::markRow(int row) {
    NoteLine line;
    line.quantity = Cell(rows_, row, QuantityColumn);
    line.unitPrice = Cell(rows_, row, PriceColumn);
    // LineProblem checks quantity and unit price; an amount that ReadYen rejects adds its own
    // message.
    QString problem = LineProblem(line);
    const QString amount = Cell(rows_, row, AmountColumn);
    if (!amount.isEmpty() && !ReadYen(amount))
        problem += QStringLiteral("金額「%1」を読めません。").arg(amount);
    const bool filling = filling_;
    // Changing background or tooltip emits cellChanged, so filling_ keeps rowChanged from running
    // again.
    filling_ = true;
    for (int column : {ItemColumn, QuantityColumn, UnitColumn, PriceColumn, AmountColumn}) {
        QTableWidgetItem* item = rows_->item(row, column);
        if (!item)
            continue;
        // A readable row gets the default brush and an empty tooltip back.
        item->setBackground(problem.isEmpty() ? QBrush() : QBrush(UnreadableRow));
        item->setToolTip(problem);
    }
    filling_ = filling;
}

// A change of quantity or price makes the amount again: their product when both are numbers,
// nothing when one of them was cleared.
void DeliveryNoteWindow::settleRow(int row, int changedColumn) {
    NoteLine line;
    line.quantity = Cell(rows_, row, QuantityColumn);
    line.unitPrice = Cell(rows_, row, PriceColumn);
    // Quantity and price are read with their own numbers of decimal places.
    const std::optional<Decimal> quantity = ReadDecimal(line.quantity, QuantityPlaces);
    const std::optional<Decimal> price = ReadDecimal(line.unitPrice, PricePlaces);
    QTableWidgetItem* amount = rows_->item(row, AmountColumn);
    if (quantity && price) {
        // The product is rounded to whole yen with the chosen rounding; an empty result from
        // MultiplyToYen is shown as overflow text in the amount.
        if (const std::optional<qint64> product = MultiplyToYen(*quantity, *price, settings_.rounding))
            amount->setText(YenText(*product));
        else
            amount->setText(QStringLiteral("桁あふれ"));
    } else if (Cell(rows_, row, changedColumn).isEmpty()) {
        // Reached when a value does not read and the edited cell is now empty; if it still holds
        // unreadable text, the amount is left as it was.
        amount->setText(QString());
    }
}

void DeliveryNoteWindow::rowChanged(int row, int column) {
    // Code changes to cells are ignored; only user edits reach the rest.
    if (filling_)
        return;
    leaveIssued();
    // Set while this slot changes other cells, so those changes do not call it again.
    filling_ = true;
    if (column == ItemColumn) {
        // An item named before takes the rate chosen for it then.
        if (const std::optional<int> rate = store_.rateFor(Cell(rows_, row, ItemColumn))) {
            auto* box = static_cast<QComboBox*>(rows_->cellWidget(row, RateColumn));
            box->setCurrentIndex(box->findData(*rate));
        }
    } else if (column == QuantityColumn || column == PriceColumn) {
        // A typed amount is kept as entered; only quantity and price edits recompute it.
        settleRow(row, column);
    }
    markRow(row);
    const bool filled = !Cell(rows_, row, ItemColumn).isEmpty() || !Cell(rows_, row, AmountColumn).isEmpty();
    // Typing into the last row adds a blank row below, but only while the new row's index row + 1
    // stays below MaxNoteLines, so this never grows the table past MaxNoteLines rows.
    if (row == rows_->rowCount() - 1 && filled && row + 1 < MaxNoteLines)
        addRow(NoteLine{{}, {}, {}, {}, settings_.seller.defaultTaxRate, 0});
    filling_ = false;
    refreshSums();
}

DeliveryNote DeliveryNoteWindow::note() const {
    // An issued document is returned as stored, whatever the widgets show.
    if (issued_)
        return *issued_;
    DeliveryNote note;
    note.type = NoteType(type_->currentData().toInt());
    note.number = number_->value();
    // While the slip's date is unread the note carries an invalid date.
    note.date = unreadDate_.isEmpty() ? date_->date() : QDate();
    note.recipient = {postal_->text().trimmed(), address_->text().trimmed(), name_->text().trimmed(),
                      phone_->text().trimmed()};
    note.honorific = honorific_->currentText();
    for (int r = 0; r < rows_->rowCount(); ++r) {
        NoteLine line;
        line.item = Cell(rows_, r, ItemColumn);
        line.quantity = Cell(rows_, r, QuantityColumn);
        line.unit = Cell(rows_, r, UnitColumn);
        line.unitPrice = Cell(rows_, r, PriceColumn);
        // An amount that does not read counts as 0.
        line.amount = ReadYen(Cell(rows_, r, AmountColumn)).value_or(0);
        line.taxRate = static_cast<QComboBox*>(rows_->cellWidget(r, RateColumn))->currentData().toInt();
        // A row is kept if any of item, quantity, price or amount text is present, so a line
        // holding only an unreadable amount still appears.
        if (!line.item.isEmpty() || line.amount != 0 || !line.quantity.isEmpty() || !line.unitPrice.isEmpty() ||
            !Cell(rows_, r, AmountColumn).isEmpty())
            note.lines << line;
    }
    note.seller = settings_.seller;
    note.rounding = TaxRounding(rounding_->currentData().toInt());
    note.prices = PriceMode(prices_->currentData().toInt());
    return note;
}

void DeliveryNoteWindow::refreshSums() {
    const DeliveryNote current = note();
    const NoteSums sums = SumNote(current);
    const bool inclusive = current.prices == PriceMode::Inclusive;
    QStringList parts;
    // One part per tax rate, labelled as included tax when prices are tax-inclusive.
    for (const RateSum& sum : sums.rates)
        parts << QStringLiteral("%1%対象 %2円（%3 %4円）")
                     .arg(sum.rate)
                     .arg(YenText(sum.base), inclusive ? QStringLiteral("内消費税") : QStringLiteral("消費税"),
                          YenText(sum.tax));
    parts << QStringLiteral("合計 %1円").arg(YenText(sums.total));
    sums_->setText(parts.join(QStringLiteral("　")));
    QStringList remarks;
    if (!unreadDate_.isEmpty())
        remarks << QStringLiteral("送り状の日付「%1」を読めません。取引日を選んでください。").arg(unreadDate_);
    // Slip remarks apply only to a draft made from the slip, and of its warnings only those
    // containing a particular file name are shown.
    if (handoff_ && !issued_) {
        remarks << handoff_->warnings.filter(QStringLiteral("kv_gift.sys"));
        if (const QString remark = SlipTotalRemark(*handoff_, current); !remark.isEmpty())
            remarks << remark;
    }
    remark_->setText(remarks.join(u'\n'));
    remark_->setVisible(!remarks.isEmpty());
    const bool filling = filling_;
    filling_ = true;
    // While issued the spin box shows the document's number; otherwise it keeps its value, raised
    // to at least 1.
    number_->setValue(issued_ ? issued_->number : std::max(number_->value(), 1));
    filling_ = filling;
    issuedLabel_->setText(issued_ ? QStringLiteral("（発行済み: このまま印刷できます）") : QString());
    setWindowTitle(Title());
}

void DeliveryNoteWindow::showSeller(const Seller& s) {
    QString text = s.name.isEmpty() ? QStringLiteral("（発行元がまだ設定されていません）") : s.name;
    if (!s.address.isEmpty())
        text += QStringLiteral("\n〒%1 %2").arg(s.postalCode, s.address);
    if (!s.phone.isEmpty())
        text += QStringLiteral("\nTEL %1").arg(s.phone);
    // A registration line is always added; without a number it says invoices will not be qualified
    // invoices.
    text += s.registrationNumber.isEmpty() ? QStringLiteral("\n登録番号なし（請求書は適格請求書になりません）")
                                           : QStringLiteral("\n登録番号 %1").arg(s.registrationNumber);
    seller_->setText(text);
}

bool DeliveryNoteWindow::applySettings(const NoteSettings& settings) {
    NoteSettings checked = settings;
    // The registration number is normalised before SellerProblem checks it; on a problem the user
    // is warned and settings_ keeps its previous value.
    checked.seller.registrationNumber = NormalRegistrationNumber(settings.seller.registrationNumber);
    if (const QString problem = SellerProblem(checked.seller); !problem.isEmpty()) {
        dialogs_.ask(Warning(Name, problem));
        return false;
    }
    settings_ = checked;
    if (!issued_) // a reopened document keeps showing its own seller
        showSeller(settings_.seller);
    refreshSums();
    return true;
}

void DeliveryNoteWindow::editSettings() {
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("発行元の設定"));
    auto* form = new QFormLayout(&dialog);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const Seller& s = settings_.seller;
    auto* name = new QLineEdit(s.name);
    auto* postal = new QLineEdit(s.postalCode);
    auto* address = new QLineEdit(s.address);
    auto* phone = new QLineEdit(s.phone);
    auto* number = new QLineEdit(s.registrationNumber);
    number->setPlaceholderText(QStringLiteral("T1234567890123（適格請求書を出すとき）"));
    auto* bank = new QLineEdit(s.bank);
    bank->setPlaceholderText(QStringLiteral("例: ソラノ銀行 本店 普通 1234567"));
    for (QLineEdit* field : {name, address, number, bank})
        field->setMinimumWidth(360);
    auto* rate = new QComboBox;
    rate->addItem(QStringLiteral("10%"), StandardTaxRate);
    rate->addItem(QStringLiteral("8%（軽減）"), ReducedTaxRate);
    rate->setCurrentIndex(rate->findData(s.defaultTaxRate));
    form->addRow(QStringLiteral("名前(&N)"), name);
    form->addRow(QStringLiteral("郵便番号"), postal);
    form->addRow(QStringLiteral("住所"), address);
    form->addRow(QStringLiteral("電話番号"), phone);
    form->addRow(QStringLiteral("登録番号"), number);
    form->addRow(QStringLiteral("お振込先"), bank);
    form->addRow(QStringLiteral("ふだんの税率"), rate);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("保存(&S)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The lambda captures the local widgets by reference, which holds because exec() below blocks
    // until the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        NoteSettings changed = settings_;
        changed.seller = {name->text().trimmed(), postal->text().trimmed(), address->text().trimmed(),
                          phone->text().trimmed(), number->text(), bank->text().trimmed(),
                          rate->currentData().toInt()};
        QString error;
        // applySettings warns by itself when it rejects the seller and leaves error empty, so only
        // a write failure adds a message here; the dialog stays open in both cases.
        if (applySettings(changed) && WriteNoteSettings(dataFolder_, settings_, &error))
            dialog.accept();
        else if (!error.isEmpty())
            dialogs_.ask(Warning(Name, error));
    });
    dialog.exec();
}

QString DeliveryNoteWindow::issueProblem(const DeliveryNote& current) const {
    // Checks run in this order and the first problem found is returned; an empty string means the
    // note may be issued.
    if (current.lines.isEmpty() && current.recipient.name.isEmpty())
        return QStringLiteral("宛名も品物もありません。");
    if (!unreadDate_.isEmpty())
        return QStringLiteral("送り状の日付「%1」を読めません。取引日を選んでから出力してください。").arg(unreadDate_);
    QStringList unreadable;
    for (int r = 0; r < rows_->rowCount(); ++r)
        if (rowMarked(r))
            unreadable << QString::number(r + 1);
    if (!unreadable.isEmpty())
        return QStringLiteral("%1 行目の数量・単価・金額を読めません。赤い行を直してください。")
            .arg(unreadable.join(QStringLiteral("、")));
    return QualifiedInvoiceProblem(current);
}

bool DeliveryNoteWindow::numberAllowed(int number) {
    // Any number from the next free one up is accepted; an issued number below it is refused, and
    // an unused gap below it needs the user's yes, with No as the default.
    const int next = store_.nextNumber();
    if (number >= next)
        return true;
    if (store_.isIssued(number)) {
        dialogs_.ask(Warning(Name, QStringLiteral("%1 は発行済みです。番号は %2 以降にしてください。")
                                       .arg(NoteNumberText(number), NoteNumberText(next))));
        return false;
    }
    const Message gap{MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No, Name,
                      QStringLiteral("%1 は最後に発行した %2 より前の、空いている番号です。\n"
                                     "この番号で発行しますか？")
                          .arg(NoteNumberText(number), NoteNumberText(next - 1))};
    return dialogs_.ask(gap) == MessageAnswer::Yes;
}

bool DeliveryNoteWindow::deliver(const QString& pdfPath, const QString& printerName) {
    DeliveryNote current = note();
    const auto tellFailure = [&](const DeliveryNote& failed, const QString& failure) {
        dialogs_.ask(Warning(Name, QStringLiteral("%1 を出力できませんでした。\n%2")
                                       .arg(NoteNumberText(failed.number), failure)));
    };
    // An issued document is output again under its own number, without asking the store for a new
    // one.
    if (issued_) {
        refreshSums();
        if (const std::optional<QString> failure = DeliverNote(current, {pdfPath, printerName})) {
            tellFailure(current, *failure);
            return false;
        }
    } else {
        if (const QString problem = issueProblem(current); !problem.isEmpty()) {
            dialogs_.ask(Warning(Name, problem));
            return false;
        }
        if (!numberAllowed(current.number))
            return false;
        // A number is used up only by a document that went out.
        const NoteStore::Issue issued = store_.issue(current, [&](const DeliveryNote& numbered) {
            return DeliverNote(numbered, {pdfPath, printerName});
        });
        // Output failure is checked first; without one, a missing note means the store could not
        // save.
        if (!issued.outputFailure.isEmpty()) {
            tellFailure(current, issued.outputFailure);
            return false;
        }
        if (!issued.note) {
            dialogs_.ask(Warning(Name, QStringLiteral("番号を付けて保存できませんでした。\n%1").arg(store_.error())));
            return false;
        }
        issued_ = *issued.note;
        // The store may use a different number from the spin box, and the user is told which one.
        if (issued.note->number != number_->value())
            statusBar()->showMessage(QStringLiteral("番号 %1 は使われていたので %2 にしました。")
                                         .arg(number_->value()).arg(issued.note->number), 8000);
        current = *issued.note;
        // Refreshing after issued_ is set shows the issued label and the document's number.
        refreshSums();
    }
    statusBar()->showMessage(QStringLiteral("%1 を出力しました。").arg(NoteNumberText(current.number)), 6000);
    return true;
}

void DeliveryNoteWindow::chooseIssued() {
    NoteRegisterDialog dialog(store_, clock_.today(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Nothing happens when no number is chosen or the store has no document for it.
    if (const std::optional<int> number = dialog.chosen())
        if (const std::optional<DeliveryNote> issued = store_.document(*number))
            showIssued(*issued);
}

void DeliveryNoteWindow::choosePdf() {
    const DeliveryNote current = note();
    // Suggests a file name made of the note's title, an underscore and the recipient's name.
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("PDF に保存"), NoteTitle(current) + u'_' + current.recipient.name + QStringLiteral(".pdf"),
        QStringLiteral("PDF (*.pdf)"));
    if (!path.isEmpty())
        deliver(path);
}

void DeliveryNoteWindow::choosePrinter() {
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty()) {
        dialogs_.ask(Warning(Name, QStringLiteral("プリンタがありません。PDF に保存してください。")));
        return;
    }
    const QString preferred = QPrinterInfo::defaultPrinterName();
    bool ok = false;
    const QString printer = QInputDialog::getItem(this, Name, QStringLiteral("プリンタ:"), printers,
                                                  std::max<qsizetype>(0, printers.indexOf(preferred)), false, &ok);
    if (ok)
        deliver({}, printer);
}

} // namespace sorano
