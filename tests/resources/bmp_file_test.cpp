/*
 * Runs the BMP reader over files built in memory and written to a temporary folder, and over paths
 * that lead to no regular file. The tests that loop over cases give the image an earlier picture
 * before each read: an accepted file must replace it, a refused one must leave its size, bytes and
 * buffer address alone. The tests for colour and row order look at the built bytes first, so a
 * mistake shared by builder and reader cannot cancel out. An ASSERT inside a helper leaves only
 * that helper, so the calling test goes on after it.
 */
#include "resources/bmp_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "resources/bitmap_image.h"
#include "resources/bmp_builder.h"
#include "support/allocation_counter.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own under the system's temporary folder, removed with everything in it.
class FixtureFolder {
public:
    // Tries names until one is new. create_directory returns false when the folder already exists,
    // which starts another round with a fresh time and random number; other failures, such as a
    // missing parent, throw, so they do not keep the loop going.
    FixtureFolder()
    {
        std::random_device random;
        for (;;) {
            const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
            folder = fs::temp_directory_path() /
                     ("krallo-bmp-" + std::to_string(stamp) + "-" + std::to_string(random()));
            if (fs::create_directory(folder)) {
                return;
            }
        }
    }
    // The destructor deletes the folder, so a copy would remove it while the other object still
    // uses it.
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;
    ~FixtureFolder()
    {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing,
        // since an exception leaving a destructor ends the program. Symbolic links are removed
        // themselves, not what they point to, which matters for the link to /dev/zero made below.
        fs::remove_all(folder, ignored);
    }

    const fs::path& path() const { return folder; }

private:
    fs::path folder;
};

// What an image held before a read: a refused read must leave all of it, buffer included.
constexpr std::array<std::uint8_t, 8> earlierPixels = {1, 2, 3, 4, 5, 6, 7, 8};

// Two pixels of 4 bytes fill the 8 bytes exactly. An accepted file gives 3 bytes a pixel, so a
// size left over from this picture cannot pass for a result.
void giveEarlierPicture(BitmapImage& image)
{
    image.setSize(2, 1, 4, earlierPixels.data());
}

void expectEarlierPicture(const BitmapImage& image, const std::uint8_t* earlierBuffer)
{
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    EXPECT_EQ(image.bytesPerPixel(), 4);
    EXPECT_EQ(image.stride(), 8);
    // Compares addresses, not contents: a reader that allocated a new buffer and copied the old
    // bytes into it would fail here. The address must therefore be taken before the read.
    ASSERT_EQ(image.pixels(), earlierBuffer);
    EXPECT_TRUE(std::equal(earlierPixels.begin(), earlierPixels.end(), image.pixels()));
}

Rgb imagePixel(const BitmapImage& image, std::int32_t x, std::int32_t y)
{
    // Row 0 is the bottom row, as it is for PixelSource, so no flip is needed. With 3 bytes a
    // pixel, x = 2 starts 6 bytes into the row. Nothing checks x or y against the size.
    const std::uint8_t* at = image.row(y) + x * image.bytesPerPixel();
    return {at[0], at[1], at[2]};
}

// The image is a 3-byte, gap-free picture showing `pixel`; reports the first pixel that differs.
void expectPicture(const BitmapImage& image, std::int32_t width, std::int32_t height,
                   const PixelSource& pixel)
{
    // The loops below index the buffer by the expected size, so a wrong size, stride or null
    // buffer has to stop the helper first.
    ASSERT_EQ(image.width(), width);
    ASSERT_EQ(image.height(), height);
    ASSERT_EQ(image.bytesPerPixel(), 3);
    ASSERT_EQ(image.stride(), width * 3);
    ASSERT_NE(image.pixels(), nullptr);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const Rgb want = pixel(x, y);
            const Rgb got = imagePixel(image, x, y);
            if (got != want) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << got << ", expected "
                              << want;
                // One difference is enough: a wrong row order in a 16384-pixel picture would
                // otherwise report thousands.
                return;
            }
        }
    }
}

// GoogleTest makes a new fixture object for each test, so no test sees another's files or reader.
// Cases looped over inside one test do share both.
class BmpFileTest : public ::testing::Test {
protected:
    // Loops pass the same name for each case, so they rely on writeFile replacing the earlier
    // contents.
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        const fs::path path = folder.path() / name;
        writeFile(path, bytes);
        return path.string();
    }

    FixtureFolder folder;
    BmpFile reader;
};

struct AcceptedCase {
    const char* name;
    BmpLayout layout;
};

TEST_F(BmpFileTest, ReadsUncompressedBottomUpFiles)
{
    // Widths 1 to 4 need 1, 2, 3 and 0 filler bytes, which is each remainder a row can have. The
    // 16384 cases sit on the size limit; the refused table holds their neighbours at 16385.
    const AcceptedCase cases[] = {
        {"width 3: 9 pixel bytes and 3 filler bytes a row", {.width = 3, .height = 2}},
        {"width 1: 1 filler byte", {.width = 1, .height = 3}},
        {"width 2: 2 filler bytes", {.width = 2, .height = 2}},
        {"width 5: 1 filler byte", {.width = 5, .height = 2}},
        {"width 4: no filler", {.width = 4, .height = 3}},
        {"width 8: no filler", {.width = 8, .height = 1}},
        {"one pixel", {.width = 1, .height = 1}},
        {"a colour table before the pixels is skipped",
         {.width = 3, .height = 3, .gapBytes = 1024}},
        {"bytes after the last row are not read", {.width = 3, .height = 2, .trailingBytes = 5}},
        {"fields that play no part may hold anything",
         {.width = 5, .height = 3, .nonsenseInIgnoredFields = true}},
        {"the widest picture a texture takes", {.width = 16384, .height = 1}},
        {"the highest picture a texture takes", {.width = 1, .height = 16384}},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapImage image;
        giveEarlierPicture(image);
        ASSERT_TRUE(reader.read(write("accepted.bmp", bmpBytes(c.layout)), image));
        expectPicture(image, c.layout.width, c.layout.height, c.layout.pixel);
    }
}

TEST_F(BmpFileTest, TurnsBlueGreenRedIntoRedGreenBlue)
{
    const auto blue = [](std::int32_t, std::int32_t) { return Rgb{0, 0, 255}; };
    const std::vector<std::uint8_t> bytes = bmpBytes({.width = 4, .height = 1, .pixel = blue});
    // The pixels start at 54, after a 14-byte file header and a 40-byte info header.
    ASSERT_EQ(bytes[54], 255);  // the file stores blue first
    ASSERT_EQ(bytes[55], 0);
    ASSERT_EQ(bytes[56], 0);

    BitmapImage image;
    ASSERT_TRUE(reader.read(write("blue.bmp", bytes), image));
    EXPECT_EQ(image.pixels()[0], 0);
    EXPECT_EQ(image.pixels()[1], 0);
    EXPECT_EQ(image.pixels()[2], 255);
}

TEST_F(BmpFileTest, KeepsTheBottomRowFirst)
{
    const auto redBelowGreen = [](std::int32_t, std::int32_t y) {
        return y < 2 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
    };
    const std::vector<std::uint8_t> bytes =
        bmpBytes({.width = 4, .height = 4, .pixel = redBelowGreen});
    ASSERT_EQ(bytes[54 + 2], 255);  // the first row in the file is the red bottom row

    BitmapImage image;
    ASSERT_TRUE(reader.read(write("halves.bmp", bytes), image));
    ASSERT_EQ(image.height(), 4);
    for (std::int32_t y = 0; y < 4; ++y) {
        SCOPED_TRACE("row " + std::to_string(y));
        const Rgb want = y < 2 ? Rgb{255, 0, 0} : Rgb{0, 255, 0};
        EXPECT_EQ(imagePixel(image, 0, y), want);
        EXPECT_EQ(imagePixel(image, 3, y), want);
    }
}

// More than a file stream's own buffers take, less than any picture of the refused sizes.
constexpr std::size_t refusalAllocationBound = 64 * 1024;

struct RefusedCase {
    const char* name;
    BmpLayout layout;
};

TEST_F(BmpFileTest, RefusesWhatItCannotReadAndKeepsTheEarlierPicture)
{
    // The default file has 54 header bytes and 4 rows of 12, 102 in all, so cutting 72 leaves 30
    // bytes, 92 leaves 10 and 102 none. Sizes that give no usable rows get filler bytes instead,
    // so the refusal does not hang on an absent pixel area. For the wrapping size, a row of
    // 357913943 pixels takes 1073741832 bytes; four rows make 2^32 + 32, which 32 bits would cut
    // to the 32 bytes present.
    const RefusedCase cases[] = {
        {"a type other than BM", {.type = {'B', 'A'}}},
        {"a 108-byte info header", {.infoSize = 108}},
        {"a 124-byte info header", {.infoSize = 124}},
        {"a 12-byte info header", {.infoSize = 12}},
        {"a 64-byte info header", {.infoSize = 64}},
        {"8-bit run lengths", {.compression = 1}},
        {"4-bit run lengths", {.compression = 2}},
        {"bit fields", {.compression = 3}},
        {"embedded JPEG", {.compression = 4}},
        {"embedded PNG", {.compression = 5}},
        {"1 bit a pixel", {.bitCount = 1}},
        {"4 bits a pixel", {.bitCount = 4}},
        {"8 bits a pixel", {.bitCount = 8, .gapBytes = 1024}},
        {"16 bits a pixel", {.bitCount = 16}},
        {"32 bits a pixel", {.bitCount = 32}},
        {"0 bits a pixel", {.bitCount = 0, .pixelDataBytes = 48}},
        {"width 0", {.width = 0, .pixelDataBytes = 48}},
        {"a negative width", {.width = -4, .pixelDataBytes = 48}},
        {"height 0", {.height = 0, .pixelDataBytes = 48}},
        {"rows stored top first", {.height = -4, .pixelDataBytes = 48}},
        {"pixels said to start inside the info header", {.offBits = 40}},
        {"pixels said to start at 53", {.offBits = 53}},
        {"pixels said to start at 0", {.offBits = 0}},
        {"pixels said to start past the end of the file", {.offBits = 100000}},
        {"a size whose byte count wraps round in 32 bits",
         {.width = 357913943, .height = 4, .pixelDataBytes = 32}},
        {"the largest width and height", {.width = 0x7FFFFFFF, .height = 0x7FFFFFFF,
                                          .pixelDataBytes = 64}},
        {"wider than any texture, with all its rows", {.width = 16385, .height = 2}},
        {"higher than any texture, with all its rows", {.width = 2, .height = 16385}},
        {"cut one byte short", {.cutBytes = 1}},
        {"cut inside the pixel rows", {.cutBytes = 20}},
        {"cut after a colour table", {.gapBytes = 1024, .cutBytes = 48}},
        {"cut inside the info header", {.cutBytes = 72}},
        {"cut inside the file header", {.cutBytes = 92}},
        {"empty", {.cutBytes = 102}},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapImage image;
        giveEarlierPicture(image);
        const std::uint8_t* earlierBuffer = image.pixels();
        const std::string name = write("refused.bmp", bmpBytes(c.layout));
        // The fixture is built and written before the reset, and the counts are copied right after
        // the read, so neither the builder nor the later checks add to them.
        resetAllocationCounts();
        EXPECT_FALSE(reader.read(name, image));
        // A refusal costs no more than opening the file, whatever size the header claims.
        const AllocationCounts counts = allocationCounts();
        EXPECT_LT(counts.bytes, refusalAllocationBound) << "largest " << counts.largest;
        expectEarlierPicture(image, earlierBuffer);
    }
}

TEST_F(BmpFileTest, RefusesWhatIsNoFile)
{
    // A pipe with no writer and a device that never ends: either would hold the reader for ever.
    const fs::path pipe = folder.path() / "pipe.bmp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const fs::path endless = folder.path() / "endless.bmp";
    fs::create_symlink("/dev/zero", endless);
    const std::string names[] = {(folder.path() / "missing.bmp").string(), folder.path().string(),
                                 "", pipe.string(), endless.string()};
    // A reader that opened the pipe and waited, or read the device to its end, would show up as a
    // test that hangs, not as a failed check.
    for (const std::string& name : names) {
        SCOPED_TRACE("\"" + name + "\"");
        BitmapImage image;
        giveEarlierPicture(image);
        const std::uint8_t* earlierBuffer = image.pixels();
        EXPECT_FALSE(reader.read(name, image));
        expectEarlierPicture(image, earlierBuffer);
    }
}

// A refused file between two good ones shows that neither success nor failure leaves something in
// the reader that spoils the next read.
TEST_F(BmpFileTest, OneReaderReadsFileAfterFile)
{
    const std::string first = write("first.bmp", bmpBytes({.width = 4, .height = 2}));
    const std::string cut = write("cut.bmp", bmpBytes({.width = 2, .height = 2, .cutBytes = 1}));
    const auto grey = [](std::int32_t x, std::int32_t) {
        // Levels are 0, 60 and 120 for the three columns used; the cast would wrap from x = 5 on.
        const auto level = static_cast<std::uint8_t>(x * 60);
        return Rgb{level, level, level};
    };
    const std::string second =
        write("second.bmp", bmpBytes({.width = 3, .height = 5, .pixel = grey}));

    BitmapImage image;
    ASSERT_TRUE(reader.read(first, image));
    EXPECT_FALSE(reader.read(cut, image));
    // Still the first picture: the refused 2 by 2 file must not have touched it.
    expectPicture(image, 4, 2, patternPixel);
    ASSERT_TRUE(reader.read(second, image));
    expectPicture(image, 3, 5, grey);
}

}  // namespace
