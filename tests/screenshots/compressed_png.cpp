/*
 * Builds a whole PNG in memory and writes it to disk in one go. Rows are filtered into one buffer,
 * which zlib packs, and the signature and three chunks are then joined in the order the format
 * requires. It returns false for an empty or wrongly sized picture, a failed compression or a
 * failed write.
 */
#include "screenshots/compressed_png.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
    }
}

// The length counts the data alone, while the checksum covers type and data. An empty IEND thus
// has length 0 and a checksum over its four type bytes.
void putChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBig32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool writeCompressedPng(const std::string& path, const XDisplay::Picture& picture)
{
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    const std::size_t rowBytes = width * 3;
    // The row loop reads by width and height alone, so the pixel buffer must match them exactly.
    if (width == 0 || height == 0 || picture.rgb.size() != rowBytes * height) {
        return false;
    }

    // Filter 2 ("up") on every row but the first, which has no row above and keeps filter 0.
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (std::size_t y = 0; y < height; ++y) {
        const std::uint8_t* row = picture.rgb.data() + y * rowBytes;
        raw.push_back(y == 0 ? 0 : 2);
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The difference wraps modulo 256: 10 below 250 is stored as 16, and a reader gets 10
            // back from 16 + 250 = 266.
            raw.push_back(y == 0 ? row[i] : static_cast<std::uint8_t>(row[i] - row[i - rowBytes]));
        }
    }
    // Holds the buffer's capacity going into compress2 and the real packed length coming out,
    // which the resize below trims to.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, no interlace

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}
