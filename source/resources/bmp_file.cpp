#include "resources/bmp_file.h"

#include "resources/bitmap_image.h"

bool BmpFile::read(const std::string&, BitmapImage&)
{
    return false;
}
