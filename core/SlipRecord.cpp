/*
 * Holds the slip's field texts and option selections and keeps them consistent. setField and
 * select act only on real changes and emit signals. select enforces exclusive sets; for kind
 * buttons it also switches the current kind and drops marks the new kind has no place for.
 * setSelected is the one writer of selected_ that emits optionChanged.
 */
#include "core/SlipRecord.h"

#include "core/FieldChanged.h"
#include "core/KindSelections.h"
#include "core/SlipFields.h"

namespace sorano {

SlipRecord::SlipRecord(QObject* parent) : QObject(parent) {
    // Written directly, with no signal, so that Option0 starts with exactly the button matching
    // currentKind_'s default.
    selected_[OptionArrayIndex(OptionArray::Option0)][SlipKindCode(SlipKind::Standard)] = true;
}

const QString& SlipRecord::field(int n) const {
    // A shared empty string is returned for a bad index, so the reference stays valid.
    static const QString none;
    if (n < 0 || n >= FieldCount)
        return none;
    return fields_[static_cast<size_t>(n)];
}

void SlipRecord::setField(int n, const QString& text) {
    if (n < 0 || n >= FieldCount)
        return;
    QString& current = fields_[static_cast<size_t>(n)];
    if (current == text)
        return;
    current = text;
    // The signal fires before FieldChanged, which may call setField again for other fields.
    emit fieldTextChanged(n);
    FieldChanged(*this, n);
}

QStringList SlipRecord::giftRow(int row) const {
    QStringList cells;
    for (int column = 0; column < SlipField::GiftColumnCount; ++column)
        cells << field(SlipField::GiftCell(row, column));
    return cells;
}

bool SlipRecord::validMember(OptionArray array, int member) {
    return member >= 0 && member < OptionMemberCount(array);
}

bool SlipRecord::isSelected(OptionArray array, int member) const {
    if (!validMember(array, member))
        return false;
    return selected_[OptionArrayIndex(array)][static_cast<size_t>(member)];
}

void SlipRecord::setSelected(OptionArray array, int member, bool selected) {
    bool& state = selected_[OptionArrayIndex(array)][static_cast<size_t>(member)];
    if (state == selected)
        return;
    state = selected;
    emit optionChanged(array, member, selected);
}

void SlipRecord::select(OptionArray array, int member) {
    // An already-selected member returns early. Re-selecting the current kind therefore neither
    // reruns DeselectMarksWithoutPlace nor emits kindSelected.
    if (!validMember(array, member) || isSelected(array, member) ||
        !MarkHasPlace(currentKind_, array, member))
        return;
    const ExclusiveSet& set = ExclusiveSetOf(array, member);
    for (int other = set.first; other <= set.last; ++other) {
        if (other != member)
            setSelected(array, other, false);
    }
    setSelected(array, member, true);
    if (array == OptionArray::Option0) {
        // The member index of a kind button is its kind code.
        currentKind_ = static_cast<SlipKind>(member);
        // This runs after the new button is set and currentKind_ is updated, so the clearing
        // follows the new kind's layout.
        DeselectMarksWithoutPlace(*this, currentKind_);
        emit kindSelected(currentKind_);
    }
}

void SlipRecord::deselect(OptionArray array, int member) {
    // Option0 is refused, so the kind changes only by selecting another kind button.
    if (!validMember(array, member) || array == OptionArray::Option0)
        return;
    setSelected(array, member, false);
}

void SlipRecord::setCheckF(bool ticked) {
    if (checkF_ == ticked)
        return;
    checkF_ = ticked;
    emit checkFChanged(ticked);
}

} // namespace sorano
