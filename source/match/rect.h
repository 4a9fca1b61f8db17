#pragma once

#include "shell/geometry.h"

// A point in the -1 to 1 drawing space: x to the right, y upward.
struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// An axis-aligned rectangle in the -1 to 1 drawing space.
struct Rect {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    float width() const { return right - left; }
    float height() const { return top - bottom; }
    // Strictly inside on all four sides: a point on an edge is outside.
    bool contains(ScreenPoint point) const
    {
        return left < point.x && point.x < right && bottom < point.y && point.y < top;
    }
};

// The pointer's client pixel position (origin top-left, y downward) in the drawing space of a
// viewport of the given size. The numerators are whole pixels; only the divisions are in
// floating point. An empty viewport puts the pointer outside everything.
inline ScreenPoint toScreenSpace(Point pointer, Size viewport)
{
    if (viewport.width <= 0 || viewport.height <= 0) {
        return {-2.0f, -2.0f};
    }
    return {static_cast<float>(2 * pointer.x - viewport.width) / static_cast<float>(viewport.width),
            -static_cast<float>(2 * pointer.y - viewport.height) /
                static_cast<float>(viewport.height)};
}
