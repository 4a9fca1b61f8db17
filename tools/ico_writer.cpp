/*
 * Builds the icon file in memory in two passes. Each picture is first encoded to a block of its
 * own, as a bitmap or a PNG by its size; then come the header, a directory with each block's
 * length and offset, and the blocks in that same order. The lengths must be known before the
 * directory can be written, which is why encoding comes first. Numbers go out low byte first
 * through put16 and put32.
 */
#include "ico_writer.h"

#include "png_writer.h"

#include <cstddef>

namespace {

void put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFFu));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFFu));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}

// An info header of twice the height (the colour rows, then the transparency mask), blue,
// green, red, alpha rows bottom first, and a mask of zeros: the alpha channel decides.
std::vector<std::uint8_t> dibBytes(const IconImage& image)
{
    const auto size = static_cast<std::uint32_t>(image.size);
    // One bit a pixel, rounded up to whole groups of four bytes: 48 pixels give (48 + 31) / 32 * 4
    // = 8 bytes, not 6.
    const std::uint32_t maskRowBytes = (size + 31) / 32 * 4;
    std::vector<std::uint8_t> out;
    put32(out, 40);
    put32(out, size);
    put32(out, size * 2);
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, size * size * 4 + maskRowBytes * size);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    // The test runs before the decrement, so row 0 is still copied and the unsigned counter never
    // indexes with a wrapped value.
    for (std::uint32_t row = size; row-- > 0;) {
        const std::uint8_t* pixel = image.rgba.data() + static_cast<std::size_t>(row) * size * 4;
        for (std::uint32_t x = 0; x < size; ++x, pixel += 4) {
            out.insert(out.end(), {pixel[2], pixel[1], pixel[0], pixel[3]});
        }
    }
    out.resize(out.size() + static_cast<std::size_t>(maskRowBytes) * size, 0);
    return out;
}

}  // namespace

std::vector<std::uint8_t> icoBytes(const std::vector<IconImage>& images)
{
    constexpr std::uint32_t headerBytes = 6;
    constexpr std::uint32_t entryBytes = 16;
    constexpr int largestBitmap = 64;

    std::vector<std::vector<std::uint8_t>> bodies;
    for (const IconImage& image : images) {
        bodies.push_back(image.size <= largestBitmap ? dibBytes(image)
                                                     : pngBytes(image.size, image.size, image.rgba));
    }

    std::vector<std::uint8_t> out;
    put16(out, 0);
    put16(out, 1);  // an icon, not a cursor
    put16(out, static_cast<std::uint32_t>(images.size()));
    // Blocks start right behind the directory: five pictures put the first at 6 + 16 * 5 = 86.
    auto offset = static_cast<std::uint32_t>(headerBytes + entryBytes * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        const auto side = static_cast<std::uint8_t>(images[i].size >= 256 ? 0 : images[i].size);
        out.insert(out.end(), {side, side, 0, 0});
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const auto& body : bodies) {
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}
