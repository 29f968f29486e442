#pragma once

#include "deliverynote/DeliveryNote.h"
#include "deliverynote/NoteHandoff.h"
#include "deliverynote/SellerSettings.h"

#include <QMainWindow>

#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace sorano {

class Clock;
class Dialogs;
class NoteStore;

// The delivery notes' window: the note drafted from the slip, its rows and sums, the
// document type, and the seller's settings; it prints a note or saves it as a PDF, and
// reopens an issued one to print it again unchanged.
class DeliveryNoteWindow : public QMainWindow {
    Q_OBJECT

public:
    // The title by which Sorano finds the window.
    static QString Title();

    DeliveryNoteWindow(NoteStore& store, const QString& dataFolder, const Clock& clock,
                       Dialogs& dialogs, QWidget* parent = nullptr);

    // Drafts a new note from what Sorano handed over.
    void loadHandoff();
    // The note as the form shows it.
    DeliveryNote note() const;
    // Shows an issued note, to print again as it was.
    void showIssued(const DeliveryNote& note);
    // Issues the note (unless it is a reopened one) and sends it to the PDF file or printer.
    bool deliver(const QString& pdfPath, const QString& printerName = {});
    // Keeps new seller settings (the registration number checked, a name with it); false when
    // refused.
    bool applySettings(const NoteSettings& settings);
    // The register of issued documents; opens the one chosen.
    void chooseIssued();

    QTableWidget* rows() const { return rows_; }
    QComboBox* typeBox() const { return type_; }
    QComboBox* honorificBox() const { return honorific_; }
    QComboBox* pricesBox() const { return prices_; }
    QComboBox* roundingBox() const { return rounding_; }
    QSpinBox* numberBox() const { return number_; }
    QDateEdit* dateBox() const { return date_; }
    QLineEdit* nameField() const { return name_; }
    QLabel* sumsLabel() const { return sums_; }
    QLabel* sellerLabel() const { return seller_; }
    QLabel* remarkLabel() const { return remark_; }
    // Whether a row is marked red: a quantity, price or amount that cannot be read.
    bool rowMarked(int row) const;
    // Sets the rate of a row from the window, as the user does; the item keeps it.
    void setRowRate(int row, int rate);

private:
    void setRows(const QList<NoteLine>& lines);
    void addRow(const NoteLine& line);
    void rowChanged(int row, int column);
    void leaveIssued();
    void settleRow(int row, int changedColumn);
    void markRow(int row);
    void refreshSums();
    void showSeller(const Seller& seller);
    void editSettings();
    // The problems that keep the form from being issued, in the user's words; empty when none.
    QString issueProblem(const DeliveryNote& note) const;
    // Whether the number asked for may be used: above the last issued, or a free one in a gap
    // that the user confirms.
    bool numberAllowed(int number);
    void choosePdf();
    void choosePrinter();

    NoteStore& store_;
    QString dataFolder_;
    const Clock& clock_;
    Dialogs& dialogs_;
    NoteSettings settings_;
    std::optional<DeliveryNote> issued_; // the reopened or just issued note, while unchanged
    std::optional<NoteHandoff> handoff_; // what the form was drafted from
    QString unreadDate_;                 // the slip's date as written, until a date is chosen
    bool honorificChosen_ = false;       // the user chose 様 or 御中 for this recipient
    QComboBox* type_;
    QComboBox* honorific_;
    QComboBox* prices_;
    QSpinBox* number_;
    QLabel* issuedLabel_;
    QDateEdit* date_;
    QLineEdit* postal_;
    QLineEdit* address_;
    QLineEdit* name_;
    QLineEdit* phone_;
    QTableWidget* rows_;
    QComboBox* rounding_;
    QLabel* sums_;
    QLabel* remark_;
    QLabel* seller_;
    bool filling_ = false;
};

} // namespace sorano
