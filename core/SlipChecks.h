#pragma once

#include <QList>
#include <QString>

namespace sorano {

class SlipRecord;

// One thing found wrong with a slip before it is printed: the box it concerns, what the box
// is ("お届け先 郵便番号"), and what is wrong with it, in the user's words.
struct SlipProblem {
    int field = -1;
    QString item;
    QString problem;
};

// What a box is, as a problem list names it: "お届け先 住所1", "品名 2行目", ….
QString FieldItemName(int field);

// Looks the slip over as a shop would before it uses up a numbered form: the recipient's
// name, first address line and postal code are there; the postal codes have seven digits and
// the telephone numbers ten or eleven; the wished delivery date is a real date, not before the
// reception date; the amounts are plain numbers (a thousands separator ends the number that
// is added up, while the text prints as typed). Only boxes that the slip's kind prints count.
QList<SlipProblem> CheckSlip(const SlipRecord& record);

} // namespace sorano
