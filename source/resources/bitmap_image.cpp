#include "resources/bitmap_image.h"

#include <cstring>

void BitmapImage::setSize(std::int32_t width, std::int32_t height, std::int32_t bytesPerPixel,
                          const std::uint8_t* source)
{
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bytesPerPixel);
    // Left uninitialised: every caller either copies into it or fills every byte itself.
    std::unique_ptr<std::uint8_t[]> fresh(new std::uint8_t[bytes]);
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
    if (&other == this) {
        return;
    }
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
    const bool hasPixels = colour.width() > 0 && colour.height() > 0;
    if (hasPixels && (colour.bytesPerPixel() < 3 || alpha.bytesPerPixel() < 1)) {
        return false;  // too few channels to take red, green, blue and the mask from
    }
    // Built aside so that `joined` may be one of the two inputs.
    BitmapImage result;
    result.setSize(colour.width(), colour.height(), 4);
    for (std::int32_t r = 0; r < colour.height(); ++r) {
        const std::uint8_t* from = colour.row(r);
        const std::uint8_t* mask = alpha.row(r);
        std::uint8_t* to = result.row(r);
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
    joined.takeFrom(result);
    return true;
}
