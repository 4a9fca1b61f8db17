#pragma once

#include <cstddef>

#include "resources/screen_space.h"

// The boxes of a page of text lines: all of one width and height, one under the other from the
// top line down, in the -1 to 1 space.
struct PageLines {
    float left;
    float width;
    float height;
    float firstBottom;

    Rect line(std::size_t index) const
    {
        const float bottom = firstBottom - height * static_cast<float>(index);
        return {left, bottom, left + width, bottom + height};
    }
};

namespace PageLayout {

inline constexpr PageLines credits{-0.8f, 1.6f, 0.2f, 0.5f};

}  // namespace PageLayout
