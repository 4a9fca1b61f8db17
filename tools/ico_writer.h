#pragma once

#include <cstdint>
#include <vector>

// One square picture of an icon: 8-bit red, green, blue, alpha, rows top first.
struct IconImage {
    int size = 0;
    std::vector<std::uint8_t> rgba;
};

// The bytes of a Windows .ico holding the pictures in the order given. Pictures up to 64
// pixels are stored as 32-bit device-independent bitmaps, which every version of Windows
// reads; larger ones as PNG.
std::vector<std::uint8_t> icoBytes(const std::vector<IconImage>& images);
