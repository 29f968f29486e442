/*
 * Keeps the settings panel's values; every setter compares before storing and emits changed only
 * on a real change. chooseFont and choosePrinterEntry also emit their own signal for each accepted
 * index, whether or not it changed, so a view can follow the choice. takePrintValues copies print
 * values through these same setters.
 */
#include "core/PrintSettings.h"

namespace sorano {

void PrintSettings::setOffset(Offset which, const QString& text) {
    if (offsets_[which] == text)
        return;
    offsets_[which] = text;
    emit changed();
}

void PrintSettings::setPaper(Paper which, const QString& text) {
    if (paper_[which] == text)
        return;
    paper_[which] = text;
    emit changed();
}

void PrintSettings::setCopies(const QString& text) {
    if (copies_ == text)
        return;
    copies_ = text;
    emit changed();
}

void PrintSettings::chooseFont(int index) {
    if (index != 0 && index != 1)
        return;
    if (fontIndex_ != index) {
        fontIndex_ = index;
        emit changed();
    }
    emit fontChosen(index);
}

void PrintSettings::setCheckAutoDay(int value) {
    if (value < 0 || value > 2 || value == checkAutoDay_)
        return;
    checkAutoDay_ = value;
    emit changed();
}

void PrintSettings::setPrinters(const QStringList& names) {
    printers_ = names;
    // A new list makes any old index meaningless, so the entry is cleared and changed is emitted
    // even for an identical list.
    printerEntry_ = -1;
    emit changed();
}

QString PrintSettings::printerEntryName() const {
    return printerEntry_ >= 0 ? printers_.value(printerEntry_) : QString();
}

void PrintSettings::choosePrinterEntry(int index) {
    if (index < 0 || index >= printers_.size())
        return;
    if (printerEntry_ != index) {
        printerEntry_ = index;
        emit changed();
    }
    emit printerEntryChosen(index);
}

void PrintSettings::setCurrentPrinter(const QString& name) {
    if (currentPrinter_ == name)
        return;
    currentPrinter_ = name;
    emit changed();
}

void PrintSettings::takePrintValues(const PrintSettings& from) {
    // One call may emit changed several times, once for each value that differs, and it always
    // emits fontChosen.
    for (const Offset offset : {Vertical, Horizontal})
        setOffset(offset, from.offset(offset));
    for (const Paper paper : {PaperNumber, PaperWidth, PaperHeight})
        setPaper(paper, from.paper(paper));
    chooseFont(from.fontIndex());
    setCopies(from.copies());
}

} // namespace sorano
