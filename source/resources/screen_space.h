#pragma once

#include "shell/geometry.h"

// The drawing space of every screen: x from -1 (left) to 1 (right), y from -1 (bottom) to 1
// (top), whatever the window's size.

struct ScreenPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// An axis-aligned rectangle, as (left, bottom, right, top).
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

// A client pixel position (origin top-left, y downward) in the drawing space of a viewport of
// the given size: the one conversion from window pixels, for the pointer and every hover test.
// The numerators are whole pixels; only the divisions are in floating point. An empty viewport
// puts the point outside everything.
inline ScreenPoint toScreenSpace(Point pixel, Size viewport)
{
    if (viewport.width <= 0 || viewport.height <= 0) {
        return {-2.0f, -2.0f};
    }
    return {static_cast<float>(2 * pixel.x - viewport.width) / static_cast<float>(viewport.width),
            -static_cast<float>(2 * pixel.y - viewport.height) /
                static_cast<float>(viewport.height)};
}
