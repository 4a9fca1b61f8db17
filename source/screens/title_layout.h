#pragma once

#include <cstddef>

#include "resources/screen_space.h"
#include "shell/geometry.h"

// The boxes of the title menu. Their sizes are in pixels, so that the letters keep their size in
// any window; each box is centred horizontally and stands on a bottom given in the -1 to 1
// space.
namespace TitleLayout {

struct CentredBox {
    float width;  // pixels
    float height;  // pixels
    float bottom;
};

// The title's box has a fixed width, whatever the length of the title.
inline constexpr CentredBox titleBox{1100.0f, 120.0f, 0.5f};
inline constexpr CentredBox creditBox{420.0f, 30.0f, -0.55f};

// An item's box is one letter wide per character, the first item's standing at the bottom given
// here and each later one `itemStep` lower. The plain boxes are taller than the step, so
// neighbours overlap. The lit item is drawn larger; the pointer is always tested against the
// plain box.
inline constexpr CentredBox itemLetter{90.0f, 110.0f, 0.1f};
inline constexpr CentredBox litItemLetter{110.0f, 120.0f, 0.1f};
inline constexpr float itemStep = 0.12f;

inline Rect placed(CentredBox box, Size viewport)
{
    const float width = box.width / static_cast<float>(viewport.width);
    const float left = -width / 2.0f;
    const float height = box.height / static_cast<float>(viewport.height);
    return {left, box.bottom, left + width, box.bottom + height};
}

inline Rect itemBox(std::size_t index, std::size_t length, bool lit, Size viewport)
{
    const CentredBox letter = lit ? litItemLetter : itemLetter;
    return placed({letter.width * static_cast<float>(length), letter.height,
                   letter.bottom - itemStep * static_cast<float>(index)},
                  viewport);
}

}  // namespace TitleLayout
