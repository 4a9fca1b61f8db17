#pragma once

#include <cstdint>
#include <memory>

// A picture in memory: rows bottom first, pixels left to right, channels red, green, blue and,
// with four bytes per pixel, alpha. Rows follow each other without a gap.
class BitmapImage {
public:
    BitmapImage() = default;
    BitmapImage(const BitmapImage&) = delete;
    BitmapImage& operator=(const BitmapImage&) = delete;
    virtual ~BitmapImage() = default;

    // Gives the image a fresh buffer of height x width x bytesPerPixel bytes, copied from
    // source when one is given.
    void setSize(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel,
                 const std::uint8_t* source = nullptr);
    // Takes over another image's size and buffer, leaving it empty.
    void takeFrom(BitmapImage& other);

    std::int32_t width() const { return imageWidth; }
    std::int32_t height() const { return imageHeight; }
    std::int32_t bytesPerPixel() const { return pixelBytes; }
    std::int32_t stride() const { return rowBytes; }
    const std::uint8_t* pixels() const { return buffer.get(); }
    std::uint8_t* pixels() { return buffer.get(); }
    std::uint8_t* row(std::int32_t r) { return buffer.get() + static_cast<std::ptrdiff_t>(r) * rowBytes; }
    const std::uint8_t* row(std::int32_t r) const { return buffer.get() + static_cast<std::ptrdiff_t>(r) * rowBytes; }

private:
    std::int32_t imageHeight = 0;
    std::int32_t imageWidth = 0;
    std::int32_t pixelBytes = 0;
    std::int32_t rowBytes = 0;
    std::unique_ptr<std::uint8_t[]> buffer;
};

// Joins a colour image (3 bytes per pixel) and its alpha picture into `joined` (4 bytes per
// pixel, alpha from the alpha picture's red channel); `joined` may be either of the two. False,
// with `joined` untouched, when the two differ in width or height or lack the channels.
bool joinAlpha(const BitmapImage& colour, const BitmapImage& alpha, BitmapImage& joined);
