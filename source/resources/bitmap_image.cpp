#include "resources/bitmap_image.h"

#include <cstring>

void BitmapImage::setSize(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel,
                          const std::uint8_t* source)
{
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bytesPerPixel);
    auto fresh = std::make_unique<std::uint8_t[]>(bytes);
    if (source != nullptr) {
        std::memcpy(fresh.get(), source, bytes);
    }
    buffer = std::move(fresh);
    imageWidth = width;
    imageHeight = height;
    pixelBytes = bytesPerPixel;
    rowBytes = width * bytesPerPixel;
}

void BitmapImage::takeFrom(BitmapImage& other)
{
    buffer = std::move(other.buffer);
    imageWidth = other.imageWidth;
    imageHeight = other.imageHeight;
    pixelBytes = other.pixelBytes;
    rowBytes = other.rowBytes;
    other.imageWidth = other.imageHeight = other.pixelBytes = other.rowBytes = 0;
}

bool joinAlpha(const BitmapImage& colour, const BitmapImage& alpha, BitmapImage& joined)
{
    if (colour.width() != alpha.width() || colour.height() != alpha.height()) {
        return false;
    }
    joined.setSize(colour.width(), colour.height(), 4);
    for (std::int32_t r = 0; r < colour.height(); ++r) {
        const std::uint8_t* from = colour.row(r);
        const std::uint8_t* mask = alpha.row(r);
        std::uint8_t* to = joined.row(r);
        for (std::int32_t x = 0; x < colour.width(); ++x) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = mask[0];  // the alpha picture's red channel
            from += colour.bytesPerPixel();
            mask += alpha.bytesPerPixel();
            to += 4;
        }
    }
    return true;
}
