/*
 * Holds a picture as one row-major vector and writes it out as a BMP. Access to a pixel goes
 * through index, which throws outside the picture, so a wrong coordinate fails loudly instead of
 * touching a neighbouring row. The BMP is built completely in memory, low byte first whatever the
 * machine's byte order, before the output is opened.
 */
#include "support/pixels.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

void put16(std::vector<char>& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::vector<char>& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

void PrintTo(const Rgb& colour, std::ostream* out)
{
    *out << "(" << int{colour.r} << ", " << int{colour.g} << ", " << int{colour.b} << ")";
}

bool isNear(Rgb seen, Rgb expected, int tolerance)
{
    // The channels become int before the subtraction, so 3 - 5 is -2 and not 254.
    return std::abs(seen.r - expected.r) <= tolerance && std::abs(seen.g - expected.g) <= tolerance &&
           std::abs(seen.b - expected.b) <= tolerance;
}

Pixels::Pixels(int width, int height, Rgb fillColour)
    : pictureWidth(width),
      pictureHeight(height),
      colours(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fillColour)
{
}

void Pixels::fill(int x, int y, int w, int h, Rgb colour)
{
    // Nothing is clipped: a rectangle that leaves the picture throws at its first pixel outside,
    // with the earlier ones already set. A w or h of 0 or less paints nothing.
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) {
            set(column, row, colour);
        }
    }
}

std::size_t Pixels::index(int x, int y) const
{
    // x needs its own check: in a picture 10 wide, (10, 0) would otherwise give index 10, which is
    // pixel (0, 1).
    if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight) {
        throw std::out_of_range("pixel outside the picture");
    }
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureWidth) +
           static_cast<std::size_t>(x);
}

bool writeBmp(const std::string& path, const Pixels& picture)
{
    // Bits are rounded up to whole 32-bit words: width 3 gives (72 + 31) / 32 = 3 words, so 12
    // bytes for 9 bytes of colour.
    const auto rowBytes = static_cast<std::uint32_t>((picture.width() * 24 + 31) / 32 * 4);
    const auto pixelBytes = rowBytes * static_cast<std::uint32_t>(picture.height());
    std::vector<char> out;
    out.push_back('B');
    out.push_back('M');
    // The 54 bytes are 14 of file header and 40 of info header.
    put32(out, 54 + pixelBytes);
    put32(out, 0);
    put32(out, 54);  // the pixels follow the two headers
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(picture.width()));
    put32(out, static_cast<std::uint32_t>(picture.height()));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // uncompressed
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dots per inch, both ways
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // The positive height in the header declares the rows bottom first, so the last row goes out
    // first.
    for (int row = picture.height() - 1; row >= 0; --row) {
        for (int x = 0; x < picture.width(); ++x) {
            const Rgb colour = picture.at(x, row);
            // BMP stores blue before green and red.
            out.push_back(static_cast<char>(colour.b));
            out.push_back(static_cast<char>(colour.g));
            out.push_back(static_cast<char>(colour.r));
        }
        for (auto filler = static_cast<std::uint32_t>(picture.width()) * 3; filler < rowBytes;
             ++filler) {
            out.push_back(0);
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream failed and the write does nothing, so this one check covers
    // both.
    return static_cast<bool>(file);
}
