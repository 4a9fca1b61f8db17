/*
 * Paints fonts as an 8 x 8 grid of 64-pixel cells, with glyph g in column g % 8 and row g / 8, and
 * a backdrop numbered by column. codedFont takes its colours from the public colour functions, so
 * a test can ask the same functions what a cell should show.
 */
#include "support/test_pictures.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int cell = 64;
constexpr int grid = 8 * cell;
// The drawn band of a cell: columns 5 to 44, rows 1 to 62.
constexpr int bandLeft = 5;
constexpr int bandTop = 1;
constexpr int bandWidth = 40;
constexpr int bandHeight = 62;

}  // namespace

Pixels blockFont(Rgb colour)
{
    Pixels font(grid, grid);
    for (int glyph = 0; glyph < 64; ++glyph) {
        // Glyph 10 sits in column 2, row 1, so its band starts at (133, 65).
        font.fill(cell * (glyph % 8) + bandLeft, cell * (glyph / 8) + bandTop, bandWidth, bandHeight,
                  colour);
    }
    return font;
}

Rgb glyphColour(int glyph)
{
    // The lowest value is 255 - 16 * 7 = 143, so nothing wraps and neighbouring cells differ by
    // 16.
    return {static_cast<std::uint8_t>(255 - 16 * (glyph % 8)),
            static_cast<std::uint8_t>(255 - 16 * (glyph / 8)), 0};
}

Rgb glyphEdgeColour(int glyph)
{
    Rgb edge = glyphColour(glyph);
    edge.b = 255;
    return edge;
}

Rgb keyedOverBlack(Rgb texel)
{
    const auto square = [](std::uint8_t channel) {
        // The product is an int, so it does not overflow: 128 gives 16384 / 255 = 64.25, rounded
        // to 64.
        return static_cast<std::uint8_t>(std::lround(channel * channel / 255.0));
    };
    return {square(texel.r), square(texel.g), square(texel.b)};
}

Pixels codedFont(int size)
{
    Pixels font(size, size, Rgb{128, 128, 128});
    // Each fill covers part of the one before, so the order matters. A size below 512 throws here.
    font.fill(0, 0, grid, grid, Rgb{0, 0, 255});
    for (int glyph = 0; glyph < 64; ++glyph) {
        const int left = cell * (glyph % 8) + bandLeft;
        const int top = cell * (glyph / 8) + bandTop;
        font.fill(left, top, bandWidth, bandHeight, glyphEdgeColour(glyph));
        // Painting 38 x 60 inside the 40 x 62 band leaves a frame one pixel wide.
        font.fill(left + 1, top + 1, bandWidth - 2, bandHeight - 2, glyphColour(glyph));
    }
    return font;
}

Pixels columnBackdrop(int width, int height)
{
    Pixels backdrop(width, height);
    for (int x = 0; x < width; ++x) {
        // Column 300 gets red 44 and green 1.
        backdrop.fill(x, 0, 1, height,
                      Rgb{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256), 200});
    }
    return backdrop;
}
