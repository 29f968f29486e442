#pragma once

#include "core/OptionSets.h"
#include "core/SlipFields.h"
#include "core/SlipKind.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

namespace sorano {

// The slip being edited: 71 text fields, the option sets, the receipt-service check box and the
// slip kind. Every real change of a field runs FieldChanged (which may write further fields);
// every selection of a kind button announces the new kind through kindSelected, which the
// editor answers with its kind layout. Signals fire only on real changes.
class SlipRecord : public QObject {
    Q_OBJECT

public:
    static constexpr int FieldCount = SlipField::Count;
    static constexpr int MaxMembers = 12;

    explicit SlipRecord(QObject* parent = nullptr);

    const QString& field(int n) const;
    // Writes field n and, when its text really changes, runs FieldChanged(n). Out-of-range
    // field numbers are ignored.
    void setField(int n, const QString& text);

    // The item name, quantity, unit price and amount of gift row 0 to 5.
    QStringList giftRow(int row) const;

    bool isSelected(OptionArray array, int member) const;
    // Selects a member and deselects the rest of its exclusive set. A mark that the current
    // kind's form has no place for is not taken. Selecting another kind button changes the
    // kind, clears the marks the new kind has no place for, and emits kindSelected.
    void select(OptionArray array, int member);
    // Deselects a member, leaving its set possibly empty. The kind buttons always keep one
    // member selected, so deselecting one of them is ignored.
    void deselect(OptionArray array, int member);

    SlipKind currentKind() const { return currentKind_; }
    // Shorthand for selecting the kind button of `kind`.
    void selectKind(SlipKind kind) { select(OptionArray::Option0, SlipKindCode(kind)); }

    bool checkF() const { return checkF_; }
    void setCheckF(bool ticked);

signals:
    void fieldTextChanged(int n);
    void optionChanged(sorano::OptionArray array, int member, bool selected);
    void checkFChanged(bool ticked);
    void kindSelected(sorano::SlipKind kind);

private:
    static bool validMember(OptionArray array, int member);
    void setSelected(OptionArray array, int member, bool selected);

    std::array<QString, FieldCount> fields_{};
    std::array<std::array<bool, MaxMembers>, OptionArrayCount> selected_{};
    SlipKind currentKind_ = SlipKind::Standard;
    bool checkF_ = false;
};

} // namespace sorano
