/*
 * Checks the pixel buffer of BitmapImage and the joining of a colour picture with an alpha picture
 * into one of 4 bytes per pixel. Sources are filled with known byte values, so a wrong stride,
 * channel or pixel shows up as a wrong number. The refused joins start from a target that already
 * holds a picture, to show that a failure leaves it alone.
 */
#include "resources/bitmap_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Pixel bytes that differ everywhere: byte i of the buffer holds `start` + i.
std::vector<std::uint8_t> countingBytes(std::size_t count, std::uint8_t start)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The cast wraps after 255, so bytes are distinct only up to 256 of them. The longest
        // buffer here has 24.
        bytes[i] = static_cast<std::uint8_t>(start + i);
    }
    return bytes;
}

TEST(BitmapImage, SetSizeLaysOutGapFreeRowsAndCopiesTheSource)
{
    const std::vector<std::uint8_t> source = countingBytes(3 * 2 * 4, 1);
    BitmapImage image;
    image.setSize(3, 2, 4, source.data());
    EXPECT_EQ(image.width(), 3);
    EXPECT_EQ(image.height(), 2);
    EXPECT_EQ(image.bytesPerPixel(), 4);
    EXPECT_EQ(image.stride(), 12);
    EXPECT_EQ(image.row(1), image.pixels() + 12);
    // A buffer of its own is required first; otherwise the comparison below would compare the
    // source with itself.
    ASSERT_NE(image.pixels(), source.data());
    EXPECT_TRUE(std::equal(source.begin(), source.end(), image.pixels()));
}

TEST(BitmapImage, TakeFromMovesThePictureAndLeavesTheOtherEmpty)
{
    const std::vector<std::uint8_t> source = countingBytes(5 * 3, 7);
    BitmapImage from;
    from.setSize(5, 1, 3, source.data());
    // Remembered before the move: finding this same address in `to` afterwards shows that the
    // buffer was handed over and not copied.
    const std::uint8_t* buffer = from.pixels();
    BitmapImage to;
    // Gives the target a picture of another size, so the move has to replace something.
    to.setSize(1, 1, 4);

    to.takeFrom(from);
    EXPECT_EQ(to.width(), 5);
    EXPECT_EQ(to.height(), 1);
    EXPECT_EQ(to.bytesPerPixel(), 3);
    // 5 pixels of 3 bytes make 15; rows padded to a multiple of four would give 16.
    EXPECT_EQ(to.stride(), 15);
    EXPECT_EQ(to.pixels(), buffer);
    EXPECT_EQ(from.width(), 0);
    EXPECT_EQ(from.height(), 0);
    EXPECT_EQ(from.bytesPerPixel(), 0);
    EXPECT_EQ(from.stride(), 0);
    // Only one of the two images may hold the buffer afterwards.
    EXPECT_EQ(from.pixels(), nullptr);
}

// The pixel size serves twice: to build the alpha picture and to step through it when checking.
struct JoinCase {
    const char* name;
    std::int32_t alphaBytesPerPixel;
};

TEST(JoinAlpha, TakesColourFromTheColourImageAndAlphaFromTheRedOfTheAlphaPicture)
{
    constexpr std::int32_t width = 3;
    constexpr std::int32_t height = 2;
    const JoinCase cases[] = {
        {"a 3-byte alpha picture", 3},
        {"a 4-byte alpha picture, stepped by its own pixel size", 4},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Colour bytes run from 10 to 27 and alpha bytes start at 100, so a byte taken from the
        // wrong picture cannot match by chance. With 4-byte alpha, pixel 1 of row 1 takes colour
        // bytes 12 to 14 (22, 23, 24) and alpha byte 16 (116).
        const std::vector<std::uint8_t> colourBytes = countingBytes(width * height * 3, 10);
        const std::vector<std::uint8_t> alphaBytes =
            countingBytes(static_cast<std::size_t>(width * height * c.alphaBytesPerPixel), 100);
        BitmapImage colour;
        colour.setSize(width, height, 3, colourBytes.data());
        BitmapImage alpha;
        alpha.setSize(width, height, c.alphaBytesPerPixel, alphaBytes.data());

        BitmapImage joined;
        ASSERT_TRUE(joinAlpha(colour, alpha, joined));
        ASSERT_EQ(joined.width(), width);
        ASSERT_EQ(joined.height(), height);
        ASSERT_EQ(joined.bytesPerPixel(), 4);
        ASSERT_EQ(joined.stride(), width * 4);
        for (std::int32_t r = 0; r < height; ++r) {
            for (std::int32_t x = 0; x < width; ++x) {
                SCOPED_TRACE("pixel " + std::to_string(x) + ", row " + std::to_string(r));
                const std::uint8_t* got = joined.row(r) + x * 4;
                const std::uint8_t* rgb = colour.row(r) + x * 3;
                const std::uint8_t* mask = alpha.row(r) + x * c.alphaBytesPerPixel;
                EXPECT_EQ(got[0], rgb[0]);
                EXPECT_EQ(got[1], rgb[1]);
                EXPECT_EQ(got[2], rgb[2]);
                EXPECT_EQ(got[3], mask[0]);
            }
        }
    }
}

// The result needs 8 bytes where the colour image has 6. Written over the input from the front,
// the first alpha would land on the 4 that begins the second pixel before it was read.
TEST(JoinAlpha, MayJoinIntoTheColourImageItself)
{
    const std::array<std::uint8_t, 6> colourBytes = {1, 2, 3, 4, 5, 6};
    // Only the first channel is set, so alpha taken from either of the others would come out as 0.
    const std::array<std::uint8_t, 6> alphaBytes = {200, 0, 0, 50, 0, 0};
    BitmapImage colour;
    colour.setSize(2, 1, 3, colourBytes.data());
    BitmapImage alpha;
    alpha.setSize(2, 1, 3, alphaBytes.data());

    ASSERT_TRUE(joinAlpha(colour, alpha, colour));
    ASSERT_EQ(colour.bytesPerPixel(), 4);
    const std::array<std::uint8_t, 8> want = {1, 2, 3, 200, 4, 5, 6, 50};
    EXPECT_TRUE(std::equal(want.begin(), want.end(), colour.pixels()));
}

// The sizes of one pair that cannot be joined: a different height, a different width, an empty
// alpha picture, or colour with too few bytes per pixel.
struct MismatchCase {
    const char* name;
    std::int32_t colourWidth, colourHeight, colourBytesPerPixel;
    std::int32_t alphaWidth, alphaHeight, alphaBytesPerPixel;
};

TEST(JoinAlpha, JoinsNothingWhenThePicturesDoNotMatch)
{
    const MismatchCase cases[] = {
        {"64 x 64 with 64 x 32", 64, 64, 3, 64, 32, 3},
        {"64 x 64 with 32 x 64", 64, 64, 3, 32, 64, 3},
        {"64 x 64 with nothing", 64, 64, 3, 0, 0, 0},
        {"a one-byte colour image", 4, 4, 1, 4, 4, 3},
    };
    const std::array<std::uint8_t, 4> earlier = {11, 22, 33, 44};
    for (const MismatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapImage colour;
        // No source is passed, as the sizes alone must decide the refusal.
        colour.setSize(c.colourWidth, c.colourHeight, c.colourBytesPerPixel);
        BitmapImage alpha;
        alpha.setSize(c.alphaWidth, c.alphaHeight, c.alphaBytesPerPixel);
        BitmapImage joined;
        joined.setSize(1, 1, 4, earlier.data());
        const std::uint8_t* buffer = joined.pixels();

        EXPECT_FALSE(joinAlpha(colour, alpha, joined));
        EXPECT_EQ(joined.width(), 1);
        EXPECT_EQ(joined.height(), 1);
        // The same address means the target was not reallocated; asserted because four bytes are
        // read from it next.
        ASSERT_EQ(joined.pixels(), buffer);
        EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), joined.pixels()));
    }
}

}  // namespace
