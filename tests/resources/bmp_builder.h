#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& colour);

// The colour of the pixel at column x of row y, row 0 at the bottom of the picture.
using PixelSource = std::function<Rgb(std::int32_t x, std::int32_t y)>;

// A colour made from the position alone, different in every channel of every pixel of small
// pictures, so that swapped channels, rows or columns show.
Rgb patternPixel(std::int32_t x, std::int32_t y);

// What a fixture file holds. The defaults give a well-formed bottom-up 24-bit file; each field
// bends one part of it.
struct BmpLayout {
    std::int32_t width = 4;
    std::int32_t height = 4;
    std::uint16_t bitCount = 24;
    std::uint32_t compression = 0;
    std::uint32_t infoSize = 40;  // beyond 40 the info header is padded with zeros
    std::uint32_t gapBytes = 0;   // between the headers and the pixels, as a colour table
    std::optional<std::uint32_t> offBits{};  // written instead of the true pixel offset
    char type[2] = {'B', 'M'};
    // bfSize, the reserved fields, biPlanes, biSizeImage and the fields after it.
    bool nonsenseInIgnoredFields = false;
    std::optional<std::size_t> pixelDataBytes{};  // that many filler bytes instead of rows
    std::size_t trailingBytes = 0;  // after the last row
    std::size_t cutBytes = 0;       // removed from the end of the file
    PixelSource pixel = patternPixel;
};

// Row bytes in the file: the pixels' bits rounded up to whole four-byte words.
std::size_t fileRowBytes(std::int32_t width, std::uint16_t bitCount);

// The file's bytes. 24-bit rows hold `pixel` in blue, green, red order; their filler bytes
// are not zero, so a reader that takes them for pixels shows it.
std::vector<std::uint8_t> bmpBytes(const BmpLayout& layout);

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
