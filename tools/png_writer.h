#pragma once

#include <cstdint>
#include <vector>

// An 8-bit red, green, blue, alpha PNG of rows that run top first, as the bytes of the file.
// The pixels go into stored (uncompressed) deflate blocks: the pictures are small, and the
// writer stays a page long.
std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<std::uint8_t>& rgbaTopFirst);
