#pragma once

#include <cstdint>

// The window's input as it was at the end of the previous frame.
struct InputSnapshot {
    std::uint8_t keys[256] = {};
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::uint8_t leftButton = 0;
    std::uint8_t rightButton = 0;
};
