/*
 * Maps slip kinds to their button captions, and checked integer codes back to kinds.
 */
#include "core/SlipKind.h"

namespace sorano {

QString SlipKindCaption(SlipKind kind) {
    switch (kind) {
    case SlipKind::Standard:
        return QStringLiteral("普通");
    case SlipKind::Gift:
        return QStringLiteral("ギフト");
    case SlipKind::Collect:
        return QStringLiteral("コレクト");
    case SlipKind::Cool:
        return QStringLiteral("クール");
    }
    // Reached only for a value outside the four enumerators, giving an empty caption.
    return {};
}

std::optional<SlipKind> SlipKindFromCode(int code) {
    if (code < 0 || code >= SlipKindCount)
        return std::nullopt;
    return static_cast<SlipKind>(code);
}

} // namespace sorano
