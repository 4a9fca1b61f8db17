// The BMP reader on any file: it either refuses it, leaving the image as it was, or gives an
// image whose every byte can be read.

#include <cstdlib>

#include "fuzz_target.h"
#include "resources/bitmap_image.h"
#include "resources/bmp_file.h"
#include "scratch_folder.h"

namespace {

constexpr const char* pictureFile = "picture.bmp";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeWhole(pictureFile, data, size);

    BitmapImage image;
    image.setSize(1, 1, 4);
    if (!BmpFile().read(pictureFile, image)) {
        if (image.width() != 1 || image.height() != 1 || image.bytesPerPixel() != 4) {
            std::abort();  // a refused file changed the image
        }
        return 0;
    }
    if (image.width() <= 0 || image.height() <= 0 || image.bytesPerPixel() != 3 ||
        image.stride() != image.width() * 3) {
        std::abort();
    }
    // Every row read back whole, so that the sanitizer sees a buffer shorter than its size.
    unsigned sum = 0;
    for (std::int32_t r = 0; r < image.height(); ++r) {
        const std::uint8_t* row = image.row(r);
        for (std::int32_t i = 0; i < image.stride(); ++i) {
            sum += row[i];
        }
    }
    // Joined with itself as its own alpha picture, as the board is.
    BitmapImage joined;
    if (!joinAlpha(image, image, joined) || joined.bytesPerPixel() != 4) {
        std::abort();
    }
    return sum == 0xFFFFFFFFu ? 1 : 0;
}
