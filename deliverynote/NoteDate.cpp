/*
 * Reads a date written on a slip or by a person into a QDate, and writes a QDate in the printed
 * 年月日 form. The text is matched against one pattern, its year is mapped to the western calendar,
 * and then QDate checks that the day exists.
 */
#include "deliverynote/NoteDate.h"

#include "core/CharacterWidth.h"

#include <QRegularExpression>

namespace sorano {

namespace {

// The year before the first year of each era the documents meet.
int EraBase(const QString& era) {
    if (era == u"R" || era == u"令和")
        return 2018;
    if (era == u"H" || era == u"平成")
        return 1988;
    return 0;
}

} // namespace

std::optional<QDate> ReadNoteDate(const QString& text) {
    static const QRegularExpression written(QStringLiteral(
        "^(R|H|令和|平成)?\\s*(\\d{1,4}|元)\\s*(?:[/.\\-]|年)\\s*(\\d{1,2})\\s*(?:[/.\\-]|月)\\s*(\\d{1,2})\\s*日?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = written.match(ToHalfWidth(text).trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QString era = match.captured(1).toUpper();
    const QString yearText = match.captured(2);
    int year = yearText == u"元" ? 1 : yearText.toInt();
    // With an era, the year must have one or two digits (元 counts as 1) and is added to the era's
    // base: R7 gives 7 + 2018 = 2025, and 令和元 gives 2019.
    if (!era.isEmpty()) {
        if (yearText.size() > 2)
            return std::nullopt;
        year += EraBase(era);
    } else if (yearText == u"元" || yearText.size() == 3) {
        return std::nullopt;
    } else if (yearText.size() <= 2) {
        year += 2000;
    }
    const QDate date(year, match.captured(3).toInt(), match.captured(4).toInt());
    // A day that does not exist, such as 2025/2/30, fails here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString NoteDateText(const QDate& date) {
    return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day());
}

} // namespace sorano
