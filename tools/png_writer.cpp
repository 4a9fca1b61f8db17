/*
 * Encodes an image as a PNG in memory: filteredRows picks a filter for each row, zlibStream
 * compresses the result, and putChunk frames it between the header and end chunks. The filters
 * turn each byte into its difference from a prediction, which compresses better where neighbours
 * are alike. The pixel vector must hold height rows of width * 4 bytes, since rows are read
 * through plain pointers.
 */
#include "png_writer.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string_view>

#include <zlib.h>

namespace {

// Numbers in a PNG are big-endian.
void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
    }
}

std::uint32_t crc32(const std::uint8_t* bytes, std::size_t count)
{
    // Built once, on the first call: entry n is the effect of eight single-bit steps on the byte
    // n, so the loop below handles a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) {
        c = table[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// A chunk: length, type, data, and the CRC of type and data.
void putChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC leaves out the length, so remember where the type begins; out may move as it grows,
    // hence an index and not a pointer.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + typeAt, out.size() - typeAt));
}

int paeth(int left, int up, int upLeft)
{
    // Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. With 10, 20
    // and 12 the guess is 18, the distances are 8, 2 and 6, and up wins.
    const int guess = left + up - upLeft;
    const int toLeft = std::abs(guess - left);
    const int toUp = std::abs(guess - up);
    const int toUpLeft = std::abs(guess - upLeft);
    return toLeft <= toUp && toLeft <= toUpLeft ? left : toUp <= toUpLeft ? up : upLeft;
}

// One row under PNG filter `type` (0 none, 1 sub, 2 up, 3 average, 4 Paeth), four bytes a pixel.
void filterRow(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t count,
               std::uint8_t* out)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Four bytes back is the same channel of the pixel to the left; the first pixel counts
        // that neighbour as 0.
        const int left = i >= 4 ? row[i - 4] : 0;
        const int up = above != nullptr ? above[i] : 0;
        const int upLeft = above != nullptr && i >= 4 ? above[i - 4] : 0;
        const int predicted = type == 1   ? left
                              : type == 2 ? up
                              : type == 3 ? (left + up) / 2
                              : type == 4 ? paeth(left, up, upLeft)
                                          : 0;
        // Wraps modulo 256, which a reader undoes by adding: 5 - 250 is stored as 11, and 11 + 250
        // wraps back to 5.
        out[i] = static_cast<std::uint8_t>(row[i] - predicted);
    }
}

// The rows, each behind the filter that leaves the smallest bytes (as signed values): the usual
// choice, which lets the compressor find the most.
std::vector<std::uint8_t> filteredRows(const std::vector<std::uint8_t>& rgba, std::size_t rowBytes,
                                       std::uint32_t rows)
{
    std::vector<std::uint8_t> raw;
    raw.reserve((rowBytes + 1) * rows);
    std::vector<std::uint8_t> trial(rowBytes);
    std::vector<std::uint8_t> best(rowBytes);
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint8_t* row = rgba.data() + y * rowBytes;
        const std::uint8_t* above = y > 0 ? row - rowBytes : nullptr;
        int bestType = 0;
        long bestCost = -1;
        for (int type = 0; type <= 4; ++type) {
            filterRow(type, row, above, rowBytes, trial.data());
            long cost = 0;
            for (const std::uint8_t byte : trial) {
                // Small differences either way are cheap: 3 costs 3, and 253, which is -3, costs 3
                // too.
                cost += byte < 128 ? byte : 256 - byte;
            }
            if (bestCost < 0 || cost < bestCost) {
                bestCost = cost;
                bestType = type;
                // The winner moves to best without a copy; the old bytes now in trial are all
                // overwritten by the next filterRow.
                best.swap(trial);
            }
        }
        raw.push_back(static_cast<std::uint8_t>(bestType));
        raw.insert(raw.end(), best.begin(), best.end());
    }
    return raw;
}

std::vector<std::uint8_t> zlibStream(const std::vector<std::uint8_t>& raw)
{
    // An upper bound for the compressed length; compress2 replaces it with the real one, to which
    // out is then cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace

std::vector<std::uint8_t> pngBytes(int width, int height, const std::vector<std::uint8_t>& rgbaTopFirst)
{
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;

    std::vector<std::uint8_t> header;
    putBig32(header, w);
    putBig32(header, h);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no interlace

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlibStream(filteredRows(rgbaTopFirst, rowBytes, h)));
    putChunk(out, "IEND", {});
    return out;
}
