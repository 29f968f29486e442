#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace sorano {

// A date as a slip or a person writes it: "2025/10/01", "25/10/01" (20xx), "2025-10-01",
// "R7/10/01", "令和7年10月1日", "令和元年5月1日", "H31/4/30", "25年10月01日", with full-width digits
// or not; nothing when it is empty or not such a date (a day that does not exist included).
std::optional<QDate> ReadNoteDate(const QString& text);

// The date as the documents print it: "2025年10月1日".
QString NoteDateText(const QDate& date);

} // namespace sorano
