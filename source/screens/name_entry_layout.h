#pragma once

#include "resources/screen_space.h"

// The boxes of the name entry screen, as (left, bottom, right, top) in the -1 to 1 space: the
// question on top, the twelve cells of the name under it, and the hint once the name is stored.
namespace NameEntryLayout {

inline constexpr Rect promptBox{-0.5f, 0.5f, 0.5f, 0.8f};
inline constexpr Rect nameBox{-0.5f, 0.0f, 0.5f, 0.3f};
inline constexpr Rect hintBox{-0.5f, -0.4f, 0.5f, -0.3f};

}  // namespace NameEntryLayout
