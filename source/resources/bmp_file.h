#pragma once

#include <string>

class BitmapImage;

// Reads uncompressed 24-bit BMP files with a 40-byte info header, rows stored bottom first.
class BmpFile {
public:
    virtual ~BmpFile() = default;

    // True when the file was read; `image` then holds it with 3 bytes per pixel. On any failure
    // `image` keeps what it held.
    bool read(const std::string& fileName, BitmapImage& image);
};
