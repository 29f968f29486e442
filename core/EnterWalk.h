#pragma once

#include "core/SlipKind.h"

#include <optional>

namespace sorano {

// The field that Enter in field n moves the focus to under `kind` (nothing for a number that
// is no field). The caller keeps the focus where it is when that field is hidden, which is
// where the walk stops. Under Cool the walk goes on from 20 to 25 and from 31 to 32, the next
// fields that the Cool slip shows.
std::optional<int> EnterSuccessor(int n, SlipKind kind);

} // namespace sorano
