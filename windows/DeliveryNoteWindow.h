#pragma once

#include "deliverynote/DeliveryNote.h"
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
    // Keeps new seller settings (the registration number checked); false when refused.
    bool applySettings(const NoteSettings& settings);

    QTableWidget* rows() const { return rows_; }
    QComboBox* typeBox() const { return type_; }
    QSpinBox* numberBox() const { return number_; }
    QLabel* sumsLabel() const { return sums_; }
    // Sets the rate of a row from the window, as the user does; the item keeps it.
    void setRowRate(int row, int rate);

private:
    void setRows(const QList<NoteLine>& lines);
    void addRow(const NoteLine& line);
    void rowChanged(int row, int column);
    void refreshSums();
    void editSettings();
    void chooseIssued();
    void choosePdf();
    void choosePrinter();

    NoteStore& store_;
    QString dataFolder_;
    const Clock& clock_;
    Dialogs& dialogs_;
    NoteSettings settings_;
    std::optional<DeliveryNote> issued_; // the reopened or just issued note, while unchanged
    QComboBox* type_;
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
    QLabel* seller_;
    bool filling_ = false;
};

} // namespace sorano
