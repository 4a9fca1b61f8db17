#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const Rgb&) const = default;
};

void PrintTo(const Rgb& colour, std::ostream* out);
// Every channel within `tolerance` of the expected one.
bool isNear(Rgb seen, Rgb expected, int tolerance = 4);

// A grid of colours counted from the top-left corner, y growing downward, the way the window's
// client pixels and a painter's picture are counted. Used both for pictures that a test writes
// and for what it reads back from the window.
class Pixels {
public:
    Pixels(int width, int height, Rgb fill = {});

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    Rgb at(int x, int y) const { return colours[index(x, y)]; }
    void set(int x, int y, Rgb colour) { colours[index(x, y)] = colour; }
    // The rectangle of w x h pixels whose top-left pixel is (x, y).
    void fill(int x, int y, int w, int h, Rgb colour);

private:
    std::size_t index(int x, int y) const;

    int pictureWidth;
    int pictureHeight;
    std::vector<Rgb> colours;
};

// Writes `picture` as an uncompressed 24-bit BMP file with a 40-byte info header, rows bottom
// first, each row padded to a multiple of 4 bytes. False when the file cannot be written.
bool writeBmp(const std::string& path, const Pixels& picture);
