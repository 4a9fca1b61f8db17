#pragma once

#include <cstdint>
#include <vector>

// An 8-bit red, green, blue, alpha PNG of rows that run top first, as the bytes of the file.
// Each row goes behind the PNG filter that suits it best, and zlib compresses the lot, so that
// even the largest icon, which a web page's first visit downloads, stays small.
std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<std::uint8_t>& rgbaTopFirst);
