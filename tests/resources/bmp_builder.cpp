/*
 * Builds BMP files in memory from a BmpLayout, well-formed or deliberately odd, and writes them to
 * disk as fixtures. bmpBytes writes the header fields, cuts or extends to the requested header
 * size, appends pixels and extra bytes, and only then fills in the file size and cuts the end off.
 */
#include "resources/bmp_builder.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace {

// Low byte first, as BMP stores numbers: 0x1234 becomes 34 12. Both bytes must already exist, as
// the vector is not grown.
void putU16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void putU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& colour)
{
    // int{} makes the channels print as numbers; a std::uint8_t would print as a character.
    return out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
               << ")";
}

// The channels change at different rates, so swapped axes or channels show: (1, 2) gives 32, 148,
// 237. Large coordinates wrap at 256.
Rgb patternPixel(std::int32_t x, std::int32_t y)
{
    return {static_cast<std::uint8_t>(10 + x * 20 + y), static_cast<std::uint8_t>(130 + y * 9),
            static_cast<std::uint8_t>(250 - x * 7 - y * 3)};
}

std::size_t fileRowBytes(std::int32_t width, std::uint16_t bitCount)
{
    // Rounds the row up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

std::vector<std::uint8_t> bmpBytes(const BmpLayout& layout)
{
    const std::size_t headers = 14 + std::size_t{layout.infoSize};
    const std::size_t pixelStart = headers + layout.gapBytes;
    // Laid out in full, then cut to the header size the layout asks for.
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(pixelStart, 54), 0);
    bytes[0] = static_cast<std::uint8_t>(layout.type[0]);
    bytes[1] = static_cast<std::uint8_t>(layout.type[1]);
    // A given offBits changes only the header field; the pixels stay at pixelStart.
    putU32(bytes, 10, layout.offBits.value_or(static_cast<std::uint32_t>(pixelStart)));
    putU32(bytes, 14, layout.infoSize);
    putU32(bytes, 18, static_cast<std::uint32_t>(layout.width));
    putU32(bytes, 22, static_cast<std::uint32_t>(layout.height));
    putU16(bytes, 26, 1);
    putU16(bytes, 28, layout.bitCount);
    putU32(bytes, 30, layout.compression);
    if (layout.nonsenseInIgnoredFields) {
        putU16(bytes, 6, 0x1234);
        putU16(bytes, 8, 0x5678);
        putU16(bytes, 26, 9);
        for (std::size_t at = 34; at < 54; at += 4) {
            putU32(bytes, at, 0xFFFFFFFF);
        }
    }
    // Drops the fields beyond a short header; an infoSize of 12 keeps 26 bytes.
    bytes.resize(headers);
    bytes.resize(pixelStart, 0);
    for (std::size_t i = headers; i < pixelStart; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13);  // a colour table, or any other gap
    }

    if (layout.pixelDataBytes) {
        // The byte count replaces the rows, so the header may claim any size.
        bytes.resize(pixelStart + *layout.pixelDataBytes, 0x5A);
    } else {
        const std::size_t rowBytes = fileRowBytes(layout.width, layout.bitCount);
        for (std::int32_t y = 0; y < layout.height; ++y) {
            const std::size_t rowStart = bytes.size();
            // Padding, and whole rows at depths other than 24 bits, keep 0xEE.
            bytes.resize(rowStart + rowBytes, 0xEE);
            if (layout.bitCount != 24) {
                continue;
            }
            for (std::int32_t x = 0; x < layout.width; ++x) {
                const Rgb colour = layout.pixel(x, y);
                const std::size_t at = rowStart + static_cast<std::size_t>(x) * 3;
                bytes[at] = colour.blue;
                bytes[at + 1] = colour.green;
                bytes[at + 2] = colour.red;
            }
        }
    }
    bytes.resize(bytes.size() + layout.trailingBytes, 0x77);

    // Written before the cut, so a shortened file still states its full length.
    putU32(bytes, 2, layout.nonsenseInIgnoredFields ? 0xDEADBEEF
                                                    : static_cast<std::uint32_t>(bytes.size()));
    if (layout.cutBytes > bytes.size()) {
        throw std::invalid_argument("fixture cut to less than nothing");
    }
    bytes.resize(bytes.size() - layout.cutBytes);
    return bytes;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // Binary mode keeps Windows from expanding 0x0A bytes.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write fixture " + path.string());
    }
}
