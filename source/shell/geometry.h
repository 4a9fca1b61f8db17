#pragma once

#include <cstdint>

// A width and height in pixels (window size, texture size).
struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A position in client pixels: origin at the top-left corner, y growing downward.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
