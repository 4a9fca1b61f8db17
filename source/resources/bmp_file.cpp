#include "resources/bmp_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "platform/files/file_io.h"
#include "resources/bitmap_image.h"

namespace {

constexpr std::size_t fileHeaderBytes = 14;
constexpr std::size_t infoHeaderBytes = 40;
constexpr std::uint16_t bmpType = 0x4D42;  // "BM"
constexpr std::uint16_t supportedBitCount = 24;
constexpr std::uint32_t uncompressed = 0;
// The largest texture side that OpenGL 1.1 implementations commonly take: a larger picture could
// never be shown, and reading it would take gigabytes first.
constexpr std::int32_t largestSide = 16384;

// Numbers in the file are little-endian; assembling them byte by byte keeps the reader
// independent of the machine's byte order and of structure packing.
std::uint16_t readU16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t readU32(const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::int32_t readS32(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(readU32(bytes));
}

struct FileHeader {
    std::uint16_t type = 0;
    std::uint32_t offBits = 0;
};

struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
};

}  // namespace

bool BmpFile::read(const std::string& fileName, BitmapImage& image)
{
    // Only a plain file: a pipe would hold the window black until someone wrote to it.
    FileIo::InputFile file;
    if (file.open(fileName.c_str()) != FileIo::OpenResult::opened) {
        return false;
    }
    const std::uint64_t length = file.identity().size;

    std::uint8_t headerBytes[fileHeaderBytes + infoHeaderBytes];
    if (!file.readAll(std::span(headerBytes, fileHeaderBytes))) {
        return false;
    }
    FileHeader bfh;
    bfh.type = readU16(headerBytes);
    bfh.offBits = readU32(headerBytes + 10);
    if (bfh.type != bmpType) {
        return false;
    }
    // Everything between the file header and the pixels (info header, colour table) must be in
    // the file, and the info header must fit before the pixels.
    if (bfh.offBits < fileHeaderBytes + infoHeaderBytes ||
        bfh.offBits > length) {
        return false;
    }
    if (!file.readAll(std::span(headerBytes + fileHeaderBytes, infoHeaderBytes))) {
        return false;
    }
    const std::uint8_t* info = headerBytes + fileHeaderBytes;
    InfoHeader bih;
    bih.size = readU32(info);
    bih.width = readS32(info + 4);
    bih.height = readS32(info + 8);
    bih.bitCount = readU16(info + 14);
    bih.compression = readU32(info + 16);
    // Only plain bottom-up 24-bit rows can be converted; any compression (run lengths, bit
    // fields, embedded JPEG or PNG) would be taken for pixels.
    if (bih.size != infoHeaderBytes || bih.compression != uncompressed ||
        bih.bitCount != supportedBitCount || bih.width <= 0 || bih.height <= 0) {
        return false;
    }
    if (bih.width > largestSide || bih.height > largestSide) {
        return false;
    }

    // Sizes in 64 bits: the width alone can make 32-bit products wrap round to small numbers.
    const std::uint64_t fileRowBytes =
        (static_cast<std::uint64_t>(bih.width) * bih.bitCount + 31) / 32 * 4;
    const std::uint64_t available = length - bfh.offBits;
    if (static_cast<std::uint64_t>(bih.height) > available / fileRowBytes) {
        return false;  // the file does not hold the picture it claims; nothing is allocated for it
    }
    const auto pixelBytes = static_cast<std::int32_t>(bih.bitCount / 8);
    const std::uint64_t largestBuffer = std::min<std::uint64_t>(
        static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max()),
        std::numeric_limits<std::size_t>::max());
    if (bih.width > std::numeric_limits<std::int32_t>::max() / pixelBytes ||
        fileRowBytes * static_cast<std::uint64_t>(bih.height) > largestBuffer) {
        return false;  // the image's row or buffer size would not fit its types
    }
    if (!file.seek(bfh.offBits)) {
        return false;
    }

    // Filled aside, so that a read that still fails leaves the caller's image as it was.
    BitmapImage loaded;
    loaded.setSize(bih.width, bih.height, pixelBytes);
    std::vector<std::uint8_t> fileRow(static_cast<std::size_t>(fileRowBytes));
    for (std::int32_t r = 0; r < bih.height; ++r) {
        if (!file.readAll(fileRow)) {
            return false;
        }
        const std::uint8_t* from = fileRow.data();
        std::uint8_t* to = loaded.row(r);
        for (std::int32_t x = 0; x < bih.width; ++x) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
            from += 3;
            to += 3;
        }
    }
    image.takeFrom(loaded);
    return true;
}
