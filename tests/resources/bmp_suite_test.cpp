#include "resources/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "resources/bitmap_image.h"
#include "support/allocation_counter.h"

namespace {

namespace fs = std::filesystem;

// The public BMP suite is an extra: the reader's own tests cover what it refuses without it.
const fs::path suite = KRALLO_BMP_SUITE_DIR;

// The files of the suite that hold uncompressed 24-bit pixels behind a 40-byte info header;
// all three show the picture of expected/rgb24.ppm.
const std::set<std::string> readable = {"g/rgb24.bmp", "g/rgb24pal.bmp", "q/rgb24largepal.bmp"};

struct Ppm {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // red, green, blue; top row first
};

// Binary PPM with a maximum value of 255, as the suite's expected pictures are.
Ppm readPpm(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    Ppm ppm;
    file >> magic >> ppm.width >> ppm.height >> maximum;
    file.get();  // the one whitespace byte before the pixels
    if (!file || magic != "P6" || maximum != 255 || ppm.width <= 0 || ppm.height <= 0) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    ppm.pixels.resize(static_cast<std::size_t>(ppm.width * ppm.height) * 3);
    file.read(reinterpret_cast<char*>(ppm.pixels.data()),
              static_cast<std::streamsize>(ppm.pixels.size()));
    if (!file) {
        ADD_FAILURE() << "cannot read the pixels of " << path;
        return {};
    }
    return ppm;
}

std::vector<std::string> suiteFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(suite)) {
        if (entry.is_regular_file() && entry.path().extension() == ".bmp") {
            names.push_back(entry.path().lexically_relative(suite).generic_string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string pathOf(const std::string& name)
{
    return (suite / name).string();
}

class BmpSuite : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::error_code error;
        if (!fs::is_regular_file(suite / "g" / "rgb24.bmp", error)) {
            GTEST_SKIP() << "the BMP suite is not in " << suite.string()
                         << ": put its folders b, g, q and expected there, or name its folder with "
                            "cmake -DKRALLO_BMP_SUITE_DIR=FOLDER";
        }
    }
};

TEST_F(BmpSuite, ReadsTheTwentyFourBitFilesToTheExpectedPixels)
{
    const Ppm expected = readPpm(suite / "expected" / "rgb24.ppm");
    ASSERT_EQ(expected.width, 127);
    ASSERT_EQ(expected.height, 64);
    const auto rowBytes = static_cast<std::size_t>(expected.width) * 3;

    BmpFile reader;
    for (const std::string& name : readable) {
        SCOPED_TRACE(name);
        BitmapImage image;
        ASSERT_TRUE(reader.read(pathOf(name), image));
        ASSERT_EQ(image.width(), expected.width);
        ASSERT_EQ(image.height(), expected.height);
        ASSERT_EQ(image.bytesPerPixel(), 3);
        ASSERT_EQ(image.stride(), expected.width * 3);
        // The image keeps the bottom row first, the PPM the top row.
        for (int r = 0; r < image.height(); ++r) {
            const auto topRow = static_cast<std::size_t>(expected.height - 1 - r);
            const std::uint8_t* want = expected.pixels.data() + topRow * rowBytes;
            if (std::memcmp(image.row(r), want, rowBytes) != 0) {
                ADD_FAILURE() << "image row " << r << " differs";
                break;
            }
        }
    }
}

TEST_F(BmpSuite, RefusesEveryOtherFileAndKeepsTheEarlierPicture)
{
    const std::vector<std::string> names = suiteFiles();
    ASSERT_GT(names.size(), readable.size()) << "no suite in " << suite;
    const std::array<std::uint8_t, 6> earlier = {9, 8, 7, 6, 5, 4};

    BmpFile reader;
    for (const std::string& name : names) {
        if (readable.count(name) != 0) {
            continue;
        }
        SCOPED_TRACE(name);
        BitmapImage image;
        image.setSize(1, 2, 3, earlier.data());
        const std::uint8_t* buffer = image.pixels();
        EXPECT_FALSE(reader.read(pathOf(name), image));
        EXPECT_EQ(image.width(), 1);
        EXPECT_EQ(image.height(), 2);
        EXPECT_EQ(image.bytesPerPixel(), 3);
        ASSERT_EQ(image.pixels(), buffer);
        EXPECT_TRUE(std::equal(earlier.begin(), earlier.end(), image.pixels()));
    }
}

TEST_F(BmpSuite, RefusesAHugeClaimedPictureWithoutAllocatingForIt)
{
    BmpFile reader;
    BitmapImage image;

    // The counter sees a picture's buffer; without this the check below could pass unseen.
    resetAllocationCounts();
    ASSERT_TRUE(reader.read(pathOf("g/rgb24.bmp"), image));
    EXPECT_GE(allocationCounts().bytes, std::size_t{127} * 64 * 3);

    // 3,000,000 x 2,000,000 pixels claimed in 24 KB: not even one row of it may be allocated.
    const std::size_t claimedRowBytes = std::size_t{3000000} * 3;
    resetAllocationCounts();
    EXPECT_FALSE(reader.read(pathOf("b/reallybig.bmp"), image));
    const AllocationCounts counts = allocationCounts();
    EXPECT_LT(counts.bytes, claimedRowBytes)
        << counts.allocations << " allocations, the largest " << counts.largest << " bytes";
    EXPECT_EQ(image.width(), 127);
}

}  // namespace
