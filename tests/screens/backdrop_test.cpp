#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/opengl.h"
#include "screens/backdrop.h"
#include "screens/director.h"
#include "screens/screen.h"
#include "support/driven_clock.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"
#include "support/test_pictures.h"

namespace {

// A screen that draws nothing of its own and never finishes.
class EmptyScreen : public Screen {
public:
    void update(Director&) override {}
    void draw() override {}
    bool isDone() override { return false; }
    Screen* next() override { return this; }
    void enter() override {}
    void leave() override {}
};

// A screen whose drawing leaves a black picture bound, at a texture coordinate on it, as text
// leaves the black corner of a glyph's cell behind.
class DarkPictureScreen : public EmptyScreen {
public:
    void draw() override
    {
        director()->bindTexture("o_x.bmp");
        glTexCoord2f(0.01f, 0.99f);
    }
};

TEST(BackdropAdvance, MovesOneTexelPerWholeTwentyMilliseconds)
{
    struct Step {
        const char* what;
        std::uint32_t after;  // milliseconds since the previous step
        std::int32_t scroll;
    };
    const Step steps[] = {
        {"the first frame only takes the reference time", 0, 0},
        {"19 ms later", 19, 0},
        {"45 ms after the reference: two texels", 26, 2},
        {"the 5 ms left over count: 15 ms later is 60 ms in all", 15, 3},
        {"19 ms more", 19, 3},
        {"1 ms more: 80 ms in all", 1, 4},
        {"a stall of 5 s", 5000, 254},
        {"20 ms more: 255", 20, 255},
        {"reaching the width restarts at 0", 20, 0},
        {"20 ms", 20, 1},
        {"a stall that passes the width restarts at 0, not wrapped", 260 * 20, 0},
        {"on again", 60, 3},
    };
    DrivenClock clock(5000);
    Backdrop::reset();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        clock.advance(step.after);
        Backdrop::advance(256);
        EXPECT_EQ(Backdrop::scroll(), step.scroll);
    }
}

TEST(BackdropAdvance, FiftyTexelsASecondAtEveryFramePeriod)
{
    struct Case {
        const char* what;
        std::vector<std::uint32_t> periods;  // milliseconds between frames, repeated
    };
    const Case cases[] = {
        {"1 ms frames", {1}},
        {"60 Hz: 17, 17, 16 ms", {17, 17, 16}},
        {"19 ms frames", {19}},
        {"21 ms frames", {21}},
        {"30 Hz: 33, 33, 34 ms", {33, 33, 34}},
        {"45 ms frames", {45}},
        {"uneven frames", {3, 29, 11, 40, 7}},
    };
    constexpr std::uint32_t seconds = 10;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        DrivenClock clock(5000);
        Backdrop::reset();
        Backdrop::advance(1 << 20);  // the first frame takes the reference time
        std::uint32_t passed = 0;
        for (std::size_t frame = 0; passed + test.periods[frame % test.periods.size()] <= seconds * 1000; ++frame) {
            const std::uint32_t period = test.periods[frame % test.periods.size()];
            clock.advance(period);
            passed += period;
            Backdrop::advance(1 << 20);
            ASSERT_EQ(Backdrop::scroll(), static_cast<std::int32_t>(passed / 20)) << "after " << passed << " ms";
        }
        EXPECT_GE(passed, seconds * 1000 - 45);
        EXPECT_NEAR(Backdrop::scroll(), 50 * static_cast<int>(seconds), 3);
    }
}

TEST(BackdropAdvance, SurvivesTheWrapOfTheTickCounter)
{
    DrivenClock clock(0xFFFFFFF0u);
    Backdrop::reset();
    Backdrop::advance(256);
    clock.advance(0x10 + 24);  // 40 ms later, across the wrap
    Backdrop::advance(256);
    EXPECT_EQ(Backdrop::scroll(), 2);
}

TEST(BackdropAdvance, StaysAtZeroWithoutAPicture)
{
    DrivenClock clock;
    Backdrop::reset();
    for (int frame = 0; frame < 5; ++frame) {
        clock.advance(1000);
        Backdrop::advance(0);
        EXPECT_EQ(Backdrop::scroll(), 0);
    }
}

class BackdropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ready());
        Backdrop::reset();
    }

    // Starts the director on `first` with the pictures saved so far.
    void start(Screen* first)
    {
        director = std::make_unique<Director>(first);
        director->setWindow(&window.window());
        director->loadResources();
    }

    // One frame of the game up to the moment before it is presented.
    Pixels frame()
    {
        director->frame();
        Pixels shown = window.readPixels();
        window.window().endFrame();
        return shown;
    }

    GlTestWindow window;
    PictureFolder folder;
    DrivenClock clock;
    std::unique_ptr<Director> director;
};

// The window shows a strip of the picture a third of its width wide (800 x 0.25 / 600), from the
// scroll on, continued from the picture's left edge where its right edge is reached. Checked
// for every scroll position: each window column must show the texel under its centre.
TEST_F(BackdropTest, CoversTheWindowWithoutGapOrOverlapAtEveryScroll)
{
    constexpr int pictureWidth = 256;
    folder.save("bgwinter.bmp", columnBackdrop(pictureWidth, 64));
    start(new EmptyScreen);
    // One texel to a run of pixels, so every column shows one texel exactly.
    director->bindTexture("bgwinter.bmp");
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    window.moveMouse(2000, 2000);  // the crosshair off the window

    const double span = 800.0 * 0.25 / 600.0;
    for (int scroll = 0; scroll <= pictureWidth; ++scroll) {
        const Pixels shown = frame();
        const int expectedScroll = scroll % pictureWidth;
        ASSERT_EQ(Backdrop::scroll(), expectedScroll);
        int wrong = 0;
        for (int column = 0; column < 800 && wrong < 3; ++column) {
            const double texel = expectedScroll + (column + 0.5) / 800.0 * span * pictureWidth;
            const double whole = std::floor(texel);
            const double fraction = texel - whole;
            const Rgb seen = shown.at(column, 300);
            const int seenTexel = seen.r + 256 * seen.g;
            const int expected = static_cast<int>(whole) % pictureWidth;
            const bool onABorder = fraction < 0.05 || fraction > 0.95;
            const int neighbour =
                (fraction < 0.5 ? expected + pictureWidth - 1 : expected + 1) % pictureWidth;
            if (seen.b != 200 || (seenTexel != expected && !(onABorder && seenTexel == neighbour))) {
                ++wrong;
                ADD_FAILURE() << "scroll " << expectedScroll << ", column " << column << ": texel "
                              << seenTexel << " (blue " << int{seen.b} << "), expected " << expected;
            }
        }
        // The picture's full height: top and bottom rows show the same texel as the middle.
        EXPECT_EQ(shown.at(400, 0), shown.at(400, 300));
        EXPECT_EQ(shown.at(400, 599), shown.at(400, 300));
        if (wrong > 0) {
            break;
        }
        clock.advance(20);
    }
}

TEST_F(BackdropTest, WithoutAPictureTheClearColourStays)
{
    start(new EmptyScreen);
    window.moveMouse(2000, 2000);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    for (int step = 0; step < 3; ++step) {
        const Pixels shown = frame();
        EXPECT_EQ(Backdrop::scroll(), 0);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{799, 599}, std::pair{400, 300}}) {
            EXPECT_NEAR(shown.at(x, y).r, 51, 1);
            EXPECT_NEAR(shown.at(x, y).g, 102, 1);
            EXPECT_NEAR(shown.at(x, y).b, 153, 1);
        }
        clock.advance(1000);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

// The crosshair: two lines across the window, 5 pixels wide, meeting at the pointer's pixel,
// white at 0.8 opacity whatever picture the screen left bound.
TEST_F(BackdropTest, PointerLinesCrossAtThePointerInTranslucentWhite)
{
    const Rgb backdrop{40, 60, 80};
    folder.save("bgwinter.bmp", Pixels(256, 64, backdrop));
    folder.save("o_x.bmp", Pixels(64, 32));  // black
    start(new DarkPictureScreen);
    const Rgb line{static_cast<std::uint8_t>(std::lround(0.8 * 255 + 0.2 * backdrop.r)),
                   static_cast<std::uint8_t>(std::lround(0.8 * 255 + 0.2 * backdrop.g)),
                   static_cast<std::uint8_t>(std::lround(0.8 * 255 + 0.2 * backdrop.b))};
    // Where the lines cross, the second is blended over the first.
    const Rgb crossing{static_cast<std::uint8_t>(std::lround(0.8 * 255 + 0.2 * line.r)),
                       static_cast<std::uint8_t>(std::lround(0.8 * 255 + 0.2 * line.g)),
                       static_cast<std::uint8_t>(std::lround(0.8 * 255 + 0.2 * line.b))};
    auto near = [](Rgb seen, Rgb expected) { return isNear(seen, expected, 2); };

    struct Case {
        int x;
        int y;
    };
    for (const Case& pointer : {Case{200, 150}, Case{613, 411}, Case{0, 0}, Case{799, 599}}) {
        SCOPED_TRACE("pointer at " + std::to_string(pointer.x) + ", " + std::to_string(pointer.y));
        window.moveMouse(pointer.x, pointer.y);
        const Pixels shown = frame();
        const int elsewhereX = pointer.x < 400 ? pointer.x + 200 : pointer.x - 200;
        const int elsewhereY = pointer.y < 300 ? pointer.y + 200 : pointer.y - 200;
        const int lineX = std::min(pointer.x, 798);
        const int lineY = std::min(pointer.y, 598);
        for (int offset = 0; offset < 2; ++offset) {
            EXPECT_TRUE(near(shown.at(lineX + offset, elsewhereY), line))
                << "vertical line: " << ::testing::PrintToString(shown.at(lineX + offset, elsewhereY));
            EXPECT_TRUE(near(shown.at(elsewhereX, lineY + offset), line))
                << "horizontal line: " << ::testing::PrintToString(shown.at(elsewhereX, lineY + offset));
        }
        EXPECT_TRUE(near(shown.at(lineX, lineY), crossing)) << "where they cross";
        EXPECT_EQ(shown.at(elsewhereX, elsewhereY), backdrop) << "off both lines";
        for (const int beside : {-5, 5}) {
            const int x = pointer.x + beside;
            if (x >= 0 && x < 800) {
                EXPECT_EQ(shown.at(x, elsewhereY), backdrop) << beside << " pixels beside";
            }
        }
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLfloat colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[3], 0.8f) << "the next backdrop is drawn in the pointer's white";
}

}  // namespace
