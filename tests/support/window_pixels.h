#pragma once

#include <cmath>
#include <cstdint>

#include "resources/screen_space.h"

// Where a point of the -1 to 1 space falls in the 800 x 600 test window: client pixels from the
// top-left corner, rounded to the nearest.
inline int pixelColumn(float x)
{
    return static_cast<int>(std::lround((x + 1.0f) * 400.0f));
}

inline int pixelRow(float y)
{
    return static_cast<int>(std::lround((1.0f - y) * 300.0f));
}

inline Point pixelOf(ScreenPoint point)
{
    return {pixelColumn(point.x), pixelRow(point.y)};
}
