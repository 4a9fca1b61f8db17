/*
 * Guards the shipped pictures against edits that would spoil how they look on screen. One test
 * reads the raw header bytes and compares them with what the reader reports; the others load
 * pictures through Picture and count pixels that break a rule. Most rules are counted over a whole
 * cell, half or picture and checked once afterwards, so a bad picture gives a few failures instead
 * of one for each pixel. Each test checks ok() before it looks at pixels, because Picture does not
 * report a failed load itself.
 */
#include "resources/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "resources/bitmap_image.h"

// Checks the pictures shipped in data/ against the way the game draws them.
namespace {

std::string dataFile(const std::string& name)
{
    return std::string(KRALLO_DATA_DIR) + "/" + name;
}

// Subtracting 1 and masking clears the lowest set bit: 64 & 63 is 0, while 96 & 95 leaves 64.
// Testing v > 0 first rules out 0, which would pass the mask, and keeps v - 1 from overflowing.
bool isPowerOfTwo(std::int32_t v)
{
    return v > 0 && (v & (v - 1)) == 0;
}

// Goes from the highest byte down, shifting what it has by 8 each time: bytes 0, 2, 0, 0 give 512.
// The caller must keep at + count within 54 and count within 4, as neither is checked.
std::uint32_t littleEndian(const std::array<std::uint8_t, 54>& bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        value = value << 8 | bytes[at + i];
    }
    return value;
}

// A picture read with the game's own reader, addressed the way it is designed: x from the
// left, y from the top.
class Picture {
public:
    // A failed read is only remembered in `loaded`; a test has to ask ok() before it uses sizes or
    // pixels.
    explicit Picture(const std::string& name) { loaded = BmpFile().read(dataFile(name), image); }

    // Three bytes a pixel are part of the condition because at() steps through a row in threes.
    bool ok() const { return loaded && image.bytesPerPixel() == 3; }
    std::int32_t width() const { return image.width(); }
    std::int32_t height() const { return image.height(); }
    int at(std::int32_t x, std::int32_t y, int channel) const
    {
        // The image keeps its bottom row first, so y is turned round: in a picture 64 high, y = 0
        // reads row 63. Coordinates are not checked.
        return image.row(image.height() - 1 - y)[x * 3 + channel];
    }
    // The largest channel is 0 only when all three are, so comparing it with 0 tests for true
    // black.
    int brightest(std::int32_t x, std::int32_t y) const
    {
        return std::max({at(x, y, 0), at(x, y, 1), at(x, y, 2)});
    }
    bool grey(std::int32_t x, std::int32_t y) const
    {
        return at(x, y, 0) == at(x, y, 1) && at(x, y, 1) == at(x, y, 2);
    }

private:
    BitmapImage image;
    bool loaded = false;
};

// Only the header test walks this list; a picture added to the data folder is not covered there
// until it is named here.
constexpr std::array<const char*, 5> pictureNames = {"bgwinter.bmp", "font.bmp", "gameboard-rgb.bmp",
                                                     "gameboard-alpha.bmp", "o_x.bmp"};

TEST(Pictures, EveryFileIsAnUncompressedBottomUp24BitBmpWithPowerOfTwoSides)
{
    for (const char* name : pictureNames) {
        SCOPED_TRACE(name);
        std::array<std::uint8_t, 54> header{};
        std::ifstream file(dataFile(name), std::ios::binary);
        // A short file makes the stream false and stops the test, so the zeros the array starts
        // with are never judged as header fields.
        ASSERT_TRUE(file.read(reinterpret_cast<char*>(header.data()), header.size()));
        EXPECT_EQ(header[0], 'B');
        EXPECT_EQ(header[1], 'M');
        EXPECT_EQ(littleEndian(header, 14, 4), 40u) << "info header size";
        EXPECT_EQ(littleEndian(header, 26, 2), 1u) << "planes";
        EXPECT_EQ(littleEndian(header, 28, 2), 24u) << "bits per pixel";
        EXPECT_EQ(littleEndian(header, 30, 4), 0u) << "compression";
        // The cast to a signed type brings out a negative height, the mark of rows stored top
        // first: 0xFFFFFF00 becomes -256 and fails the check below.
        const auto headerWidth = static_cast<std::int32_t>(littleEndian(header, 18, 4));
        const auto headerHeight = static_cast<std::int32_t>(littleEndian(header, 22, 4));
        EXPECT_GT(headerHeight, 0) << "rows must be stored bottom first";

        const Picture picture(name);
        ASSERT_TRUE(picture.ok());
        EXPECT_EQ(picture.width(), headerWidth);
        EXPECT_EQ(picture.height(), headerHeight);
        EXPECT_TRUE(isPowerOfTwo(picture.width())) << picture.width();
        EXPECT_TRUE(isPowerOfTwo(picture.height())) << picture.height();
    }
}

TEST(Pictures, ProportionsMatchHowEachPictureIsStretched)
{
    const Picture backdrop("bgwinter.bmp");
    const Picture font("font.bmp");
    const Picture board("gameboard-rgb.bmp");
    const Picture alpha("gameboard-alpha.bmp");
    const Picture marks("o_x.bmp");
    ASSERT_TRUE(backdrop.ok() && font.ok() && board.ok() && alpha.ok() && marks.ok());

    EXPECT_EQ(backdrop.width(), 4 * backdrop.height());
    // The cell test relies on this size: 8 by 8 cells of 64 pixels.
    EXPECT_EQ(font.width(), 512);
    EXPECT_EQ(font.height(), 512);
    EXPECT_EQ(board.width(), board.height());
    EXPECT_EQ(alpha.width(), board.width());
    EXPECT_EQ(alpha.height(), board.height());
    // Two square halves side by side, one for each mark.
    EXPECT_EQ(marks.width(), 2 * marks.height());
}

// Glyph indices that a character maps to: A-Z, then @ . : / - |, the digits, then , ( ).
bool mappedGlyph(int cell)
{
    // 26 letters take 0 to 25, six signs 26 to 31, the digits 32 to 41 and the last three 42 to
    // 44. Cells 45 to 63 must stay black.
    return cell <= 44;
}

TEST(Pictures, FontCellsAreBlackWhereverTheGameSamplesOutsideAGlyph)
{
    const Picture font("font.bmp");
    ASSERT_TRUE(font.ok());
    ASSERT_EQ(font.width(), 512);
    ASSERT_EQ(font.height(), 512);

    for (int cell = 0; cell < 64; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        // Cells run along the rows from the top left: cell 44 has column 4 and row 5, so it starts
        // at (256, 320).
        const int left = (cell % 8) * 64;
        const int top = (cell / 8) * 64;
        int lit = 0;
        int brightest = 0;
        int colouredPixels = 0;
        int outsideBand = 0;
        int nearBandCorner = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const int v = font.brightest(left + x, top + y);
                lit += v >= 128 ? 1 : 0;
                brightest = std::max(brightest, v);
                colouredPixels += font.grey(left + x, top + y) ? 0 : 1;
                // Only columns 5 to 44 and rows 1 to 62 are drawn; at the band's edges linear
                // filtering blends in the texels just outside it, so those must be black too.
                const bool inBand = x >= 5 && x <= 44 && y >= 1 && y <= 62;
                outsideBand += !inBand && v != 0 ? 1 : 0;
                // The HUD panels take the texel at the band's top-left corner (5, 1).
                const bool cornerArea = x >= 3 && x <= 8 && y <= 4;
                // This area reaches into the band, up to column 8 and row 4, where the count above
                // ignores lit pixels. A glyph drawn too close to that corner is caught only here.
                nearBandCorner += cornerArea && v != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(outsideBand, 0);
        EXPECT_EQ(nearBandCorner, 0);
        EXPECT_EQ(colouredPixels, 0) << "glyphs must be grey so that tinting works";
        if (mappedGlyph(cell)) {
            // Two separate demands: at least one nearly white pixel, and at least 40 of the cell's
            // 4096 pixels at half brightness or more, so a stray dot does not pass for a glyph.
            EXPECT_GE(brightest, 240) << "a glyph needs a white core";
            EXPECT_GE(lit, 40) << "glyph missing";
        } else {
            EXPECT_EQ(brightest, 0) << "cells without a character (and the space) stay black";
        }
    }
}

TEST(Pictures, BackdropWrapsFromItsRightEdgeToItsLeftEdge)
{
    const Picture backdrop("bgwinter.bmp");
    ASSERT_TRUE(backdrop.ok());
    const int last = backdrop.width() - 1;
    const int rows = backdrop.height();
    // Mean absolute difference of one channel between two columns, taken row by row; they need not
    // be neighbours, which lets the same measure serve for the join.
    const auto meanStep = [&](int from, int to, int channel) {
        long total = 0;
        for (int y = 0; y < rows; ++y) {
            total += std::abs(backdrop.at(from, y, channel) - backdrop.at(to, y, channel));
        }
        return static_cast<double>(total) / rows;
    };
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE("channel " + std::to_string(channel));
        // The join should look like any other pair of neighbouring columns.
        double typical = 0.0;
        for (int x = 0; x < last; ++x) {
            typical += meanStep(x, x + 1, channel);
        }
        // There are `last` neighbouring pairs, one fewer than the columns.
        typical /= last;
        // A typical step of 1.5 allows 4.0 at the join. The added 1.0 leaves some room when the
        // picture is so smooth that the typical step is near 0.
        EXPECT_LE(meanStep(last, 0, channel), 2.0 * typical + 1.0) << "typical step " << typical;

        // A star or a flake may sit right on the join, as anywhere else, but not many.
        int jumps = 0;
        for (int y = 0; y < rows; ++y) {
            jumps += std::abs(backdrop.at(last, y, channel) - backdrop.at(0, y, channel)) > 32 ? 1 : 0;
        }
        // Integer division: 256 rows allow 5 jumps, fewer than 50 rows allow none. The mean above
        // could hide a few large steps among many small ones.
        EXPECT_LE(jumps, rows / 50) << "rows with a sharp step across the join";
    }
}

TEST(Pictures, BackdropIsDarkEnoughForTextOnTop)
{
    const Picture backdrop("bgwinter.bmp");
    ASSERT_TRUE(backdrop.ok());
    double sum = 0.0;
    long bright = 0;
    const long pixels = static_cast<long>(backdrop.width()) * backdrop.height();
    for (int y = 0; y < backdrop.height(); ++y) {
        for (int x = 0; x < backdrop.width(); ++x) {
            // The weights add up to 1, so the result runs from 0 to 1. Pure green gives 0.7152 and
            // counts as bright; pure red gives 0.2126 and does not.
            const double luminance = (0.2126 * backdrop.at(x, y, 0) + 0.7152 * backdrop.at(x, y, 1) +
                                      0.0722 * backdrop.at(x, y, 2)) /
                                     255.0;
            sum += luminance;
            bright += luminance > 0.5 ? 1 : 0;
        }
    }
    // The mean limits the whole picture, the count below a bright patch too small to move the
    // mean.
    EXPECT_LT(sum / static_cast<double>(pixels), 0.2);
    EXPECT_LT(bright, pixels / 50) << "grey text over light pixels is hard to read";
}

TEST(Pictures, MarksAreLightGreyShapesOnBlackInTheirOwnHalves)
{
    const Picture marks("o_x.bmp");
    ASSERT_TRUE(marks.ok());
    const int half = marks.width() / 2;
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "nought" : "cross");
        int lit = 0;
        int border = 0;
        int coloured = 0;
        for (int y = 0; y < marks.height(); ++y) {
            // Side 0 covers the left half, side 1 the right, so each mark is judged alone and a
            // missing one cannot be made up for by the other.
            for (int x = side * half; x < (side + 1) * half; ++x) {
                const int v = marks.brightest(x, y);
                lit += v >= 200 ? 1 : 0;
                coloured += marks.grey(x, y) ? 0 : 1;
                // The edge of each half meets the cell's edge and the other mark: black there.
                const int inX = x - side * half;
                // inX counts from the half's own left side, so the two-pixel frame also runs along
                // the middle of the picture, on both sides of it.
                const bool edge = inX < 2 || inX >= half - 2 || y < 2 || y >= marks.height() - 2;
                border += edge && v != 0 ? 1 : 0;
            }
        }
        // More than a twentieth of the half must be bright: for 256 by 256 pixels, over 3276.
        EXPECT_GT(lit, half * marks.height() / 20);
        EXPECT_EQ(border, 0);
        EXPECT_EQ(coloured, 0) << "the marks are tinted, so they must be grey";
    }
}

TEST(Pictures, BoardOpacityIsGrey)
{
    const Picture alpha("gameboard-alpha.bmp");
    ASSERT_TRUE(alpha.ok());
    int coloured = 0;
    int opaque = 0;
    for (int y = 0; y < alpha.height(); ++y) {
        for (int x = 0; x < alpha.width(); ++x) {
            coloured += alpha.grey(x, y) ? 0 : 1;
            // One channel is enough here, since the count of coloured pixels has to be 0 as well.
            opaque += alpha.at(x, y, 0) == 255 ? 1 : 0;
        }
    }
    EXPECT_EQ(coloured, 0);
    // The grid lines are fully opaque.
    EXPECT_GT(opaque, alpha.width() * 4);
}

}  // namespace
