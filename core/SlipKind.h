#pragma once

#include <QString>

#include <optional>

namespace sorano {

// The courier's four slip forms; the code is the index of the selected kind button.
enum class SlipKind { Standard = 0, Gift = 1, Collect = 2, Cool = 3 };

inline constexpr int SlipKindCount = 4;

// The caption of the kind button ("普通", "ギフト", "コレクト", "クール"), which also names the
// kind's library folder.
QString SlipKindCaption(SlipKind kind);

// The kind whose code is `code`, or nothing for a code outside 0 to 3.
std::optional<SlipKind> SlipKindFromCode(int code);

inline constexpr int SlipKindCode(SlipKind kind) {
    return static_cast<int>(kind);
}

} // namespace sorano
