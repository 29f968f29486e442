/*
 * Writes the option-button selections and the receipt check of a SlipRecord as one space-separated
 * line, and reads them back. Both directions start at Option1, so the kind buttons in Option0 are
 * never written or cleared here.
 */
#include "core/SlipMarks.h"

#include "core/SlipRecord.h"

#include <QStringList>

namespace sorano {

namespace {

const QString CheckFWord = QStringLiteral("F");

} // namespace

QString SlipMarksText(const SlipRecord& record) {
    QStringList words;
    for (int array = OptionArrayIndex(OptionArray::Option1); array < OptionArrayCount; ++array) {
        const auto options = static_cast<OptionArray>(array);
        for (int member = 0; member < OptionMemberCount(options); ++member) {
            // Words use the array index, so member 2 of array 1 becomes "1.2".
            if (record.isSelected(options, member))
                words << QStringLiteral("%1.%2").arg(array).arg(member);
        }
    }
    if (record.checkF())
        words << CheckFWord;
    return words.join(u' ');
}

void RestoreSlipMarks(SlipRecord& record, const QString& marks) {
    const QStringList words = marks.split(u' ', Qt::SkipEmptyParts);
    for (int array = OptionArrayIndex(OptionArray::Option1); array < OptionArrayCount; ++array) {
        const auto options = static_cast<OptionArray>(array);
        for (int member = 0; member < OptionMemberCount(options); ++member) {
            // Unnamed members are cleared first, and the named ones are selected afterwards.
            if (!words.contains(QStringLiteral("%1.%2").arg(array).arg(member)))
                record.deselect(options, member);
        }
    }
    for (const QString& word : words) {
        const QStringList parts = word.split(u'.');
        bool arrayNumber = false;
        bool memberNumber = false;
        const int array = parts.value(0).toInt(&arrayNumber);
        const int member = parts.value(1).toInt(&memberNumber);
        if (parts.size() != 2 || !arrayNumber || !memberNumber ||
            array <= OptionArrayIndex(OptionArray::Option0) || array >= OptionArrayCount)
            continue;
        const auto options = static_cast<OptionArray>(array);
        // select refuses a mark the current kind has no place for, so the kind must already be set
        // for such marks to come back. Of two words in one exclusive set, the later one wins.
        if (member >= 0 && member < OptionMemberCount(options))
            record.select(options, member);
    }
    // Only a word that is exactly "F" ticks the box, and its absence unticks it.
    record.setCheckF(words.contains(CheckFWord));
}

} // namespace sorano
