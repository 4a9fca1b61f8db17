/*
 * Builds the whole BMP in memory, headers first and then the padded rows, and writes it out in one
 * go. Numbers are split into bytes, low byte first, so the file does not depend on the machine's
 * byte order. The caller must supply width * height * 3 bytes of colour.
 */
#include "bmp_writer.h"

#include <fstream>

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

}  // namespace

bool writeBmp(const std::string& fileName, int width, int height, const std::vector<std::uint8_t>& rgbTopFirst)
{
    constexpr std::uint32_t headerBytes = 14 + 40;
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored in 16.
    const std::uint32_t rowBytes = (w * 3 + 3) / 4 * 4;
    const std::uint32_t imageBytes = rowBytes * h;

    std::vector<std::uint8_t> out;
    out.reserve(headerBytes + imageBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + imageBytes);
    put32(out, 0);
    put32(out, headerBytes);

    put32(out, 40);
    put32(out, w);
    put32(out, h);  // positive: rows stored bottom first
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // no compression
    put32(out, imageBytes);
    put32(out, 2835);  // 72 dots per inch
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);

    // Tests before it decrements, so the unsigned counter ends after row 0 and a height of 0
    // writes no rows.
    for (std::uint32_t row = h; row-- > 0;) {
        const std::uint8_t* source = rgbTopFirst.data() + static_cast<std::size_t>(row) * w * 3;
        for (std::uint32_t x = 0; x < w; ++x) {
            // BMP stores blue first.
            out.push_back(source[x * 3 + 2]);
            out.push_back(source[x * 3 + 1]);
            out.push_back(source[x * 3]);
        }
        for (std::uint32_t pad = w * 3; pad < rowBytes; ++pad) {
            out.push_back(0);
        }
    }

    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open leaves the stream in a failed state, so it also gives false.
    return static_cast<bool>(file);
}
