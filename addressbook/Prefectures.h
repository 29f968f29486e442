#pragma once

#include <QString>

#include <optional>

namespace sorano {

// The prefecture that an order file names, however it names it: "東京都" or "東京", "Tokyo"
// or "Tokyo-to", "13" or "JP-13" all give "東京都". Nothing when the text names none.
std::optional<QString> PrefectureNamed(const QString& text);

// The prefecture an address begins with, or an empty text.
QString PrefectureAtStart(const QString& address);

} // namespace sorano
