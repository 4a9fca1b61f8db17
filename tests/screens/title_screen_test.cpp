/*
 * Runs the title menu frame by frame in a test window and checks what pointer, button and key
 * input do to it. Tests set the input on the window, let the director run one frame, then look at
 * the selected item, the done flag, the pixels drawn or the allocation count. The fixture's window
 * serves every menu built in a test, so the position of the pointer and held buttons or keys carry
 * over from one case to the next. Pictures go into the folder before a menu is built, because
 * building it loads them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screens/director.h"
#include "screens/key_codes.h"
#include "screens/title_screen.h"
#include "support/allocation_counter.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"
#include "support/test_pictures.h"

namespace {

// What selectedItem() gives when the pointer is on no item; the items count from 0 at the top,
// "play", to 3, "quit".
constexpr int nothing = -1;

// A director that runs a fresh title menu in the test window, with the pictures of the working
// directory.
struct Menu {
    // The window is handed over before the resources are loaded. The member initializers run
    // before this body, so the director must already have its title screen when it is constructed.
    explicit Menu(GlTestWindow& testWindow) : window(testWindow)
    {
        director.setWindow(&window.window());
        director.loadResources();
    }
    // A copy's title would still point at the screen of the menu it was copied from.
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;

    // One frame up to the moment before it is presented.
    Pixels frame()
    {
        // The pixels are read between drawing and endFrame(), so they belong to the frame just
        // run.
        director.frame();
        Pixels shown = window.readPixels();
        window.window().endFrame();
        return shown;
    }

    // While a screen is still current, && stops before takeQueuedMessages() and the queue is left
    // unread.
    bool quit() { return director.currentScreen() == nullptr && takeQueuedMessages(); }

    GlTestWindow& window;
    Director director;
    // Must stay declared after director, which its initializer reads. It is null if the first
    // screen is of another type. It is fetched once and still used after currentScreen() has
    // turned null, so the screen object has to live on until then.
    TitleScreen* title = dynamic_cast<TitleScreen*>(director.currentScreen());
};

class TitleScreenTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a usable
    // window.
    void SetUp() override { ASSERT_TRUE(window.ready()); }

    GlTestWindow window;
    PictureFolder folder;
};

// In the 800 x 600 window the plain item boxes are, in pixels from the top-left corner:
// "play" x 310 to 490, y 215 to 270; "highscores" x 175 to 625, y 251 to 306; "credits"
// x 242.5 to 557.5, y 287 to 342; "quit" x 310 to 490, y 323 to 378.
TEST_F(TitleScreenTest, TheItemUnderThePointerIsSelected)
{
    struct Case {
        const char* what;
        int x;
        int y;
        int selected;
    };
    // Box edges count as outside: x 310 misses "play" and 311 hits it. At y 260 both "play" (to
    // 270) and "highscores" (from 251) match, and the upper one is expected. Order matters near
    // the end: "play" is hovered just before x 300 is tried, so its lit box, from x 290, is
    // showing while the plain box, from 310, must still decide.
    const Case cases[] = {
        {"the middle of play", 400, 240, 0},
        {"on the left edge of play", 310, 240, nothing},
        {"just inside the left edge", 311, 240, 0},
        {"on the right edge of play", 490, 240, nothing},
        {"just inside the right edge", 489, 240, 0},
        {"where play and highscores overlap: the upper wins", 400, 260, 0},
        {"on the bottom edge of play, inside highscores", 400, 270, 1},
        {"just above it", 400, 269, 0},
        {"on the left edge of highscores", 175, 290, nothing},
        {"just inside it", 176, 290, 1},
        {"credits", 400, 320, 2},
        {"quit", 400, 370, 3},
        {"below quit", 400, 400, nothing},
        {"on the title", 400, 120, nothing},
        {"the middle of play again", 400, 240, 0},
        {"inside the larger lit box of play, outside its plain box", 300, 240, nothing},
        {"the top-left corner", 0, 0, nothing},
    };
    Menu menu(window);
    ASSERT_NE(menu.title, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        window.moveMouse(test.x, test.y);
        menu.frame();
        EXPECT_EQ(menu.title->selectedItem(), test.selected);
        EXPECT_FALSE(menu.title->isDone());
    }
}

TEST_F(TitleScreenTest, OnlyAPressOnAnItemChoosesIt)
{
    // The input given before one frame; press and release may both be set, and then both happen
    // before that frame runs.
    struct Input {
        int x;
        int y;
        bool press;
        bool release;
        bool escape;
    };
    struct Case {
        const char* what;
        std::vector<Input> frames;  // what happens before each frame
        bool chosen;                // in the last frame
        int selected;
        bool quits;
    };
    const Case cases[] = {
        {"a press on quit ends the program", {{400, 370, true, false, false}}, true, 3, true},
        {"a press outside, then onto quit with the button held",
         {{400, 500, true, false, false}, {400, 370, false, false, false}},
         false, 3, false},
        {"a press and release between two frames is a press all the same",
         {{400, 370, false, false, false}, {400, 370, true, true, false}},
         true, 3, true},
        {"held Escape ends the program from anywhere", {{400, 500, false, false, true}}, true, 3, true},
        {"held Escape wins over a press on play", {{400, 240, true, false, true}}, true, 3, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new menu for each case, since a case that quits leaves its director without a screen.
        Menu menu(window);
        for (const Input& input : test.frames) {
            window.moveMouse(input.x, input.y);
            // Press comes before release, so a case with both has the button up again when the
            // frame runs; a menu that looked only at the button's present state would miss it.
            if (input.press) {
                window.pressLeft();
            }
            if (input.release) {
                window.releaseLeft();
            }
            if (input.escape) {
                window.pressKey(KeyCode::escape);
            }
            menu.frame();
        }
        EXPECT_EQ(menu.title->isDone(), test.chosen);
        EXPECT_EQ(menu.title->selectedItem(), test.selected);
        EXPECT_EQ(menu.quit(), test.quits);
        if (!test.quits) {
            EXPECT_EQ(menu.director.currentScreen(), menu.title);
        }
        // The window outlives the case: without these releases the button held in the second case,
        // or Escape in the fourth, would still be down in the next.
        window.releaseLeft();
        window.releaseKey(KeyCode::escape);
    }
}

// Drawn with a font whose every glyph is a white block, over no backdrop (black): a white
// item shows white, a grey one (0.5) a quarter bright under the colour-keyed blend. The title
// and the lit "highscores" span x 125 to 675; a lit "play" x 290 to 510, rows 210 to 270.
TEST_F(TitleScreenTest, TheLitItemIsDrawnLargerInWhiteTheOthersInGrey)
{
    folder.save("font.bmp", blockFont());
    const Rgb white{255, 255, 255};
    // 0.5 times 0.5 is 0.25, and 0.25 of 255 is 63.75, rounded to 64.
    const Rgb grey{64, 64, 64};
    const Rgb black{0, 0, 0};
    const Rgb credit{145, 145, 255};
    struct Sample {
        const char* what;
        int x;
        int y;
        Rgb colour;
    };
    struct Case {
        const char* what;
        int pointerX;
        int pointerY;
        std::vector<Sample> samples;
    };
    // End samples lie 2 or 3 pixels from an edge: for the lit span 125 to 675, 127 and 672 are
    // white, 122 and 678 black. The first pointer position, 250/290, is also inside "credits", so
    // "highscores" must win as the upper item.
    const Case cases[] = {
        {"pointer on highscores",
         250,
         290,
         {
             {"title", 170, 120, white},
             {"title's left end", 127, 120, white},
             {"left of the title", 122, 120, black},
             {"highscores, lit", 537, 276, white},
             {"lit highscores' left end, as far out as the title's", 127, 276, white},
             {"left of it", 122, 276, black},
             {"lit highscores' right end", 672, 276, white},
             {"right of it", 678, 276, black},
             {"play", 332, 230, grey},
             {"credits", 535, 320, grey},
             {"quit", 332, 365, grey},
             {"credit line", 300, 457, credit},
             {"beside the credit line", 290, 457, black},
         }},
        {"pointer on play",
         450,
         250,
         {
             {"play, lit", 317, 240, white},
             {"lit play's wider left end", 293, 240, white},
             {"highscores", 512, 280, grey},
             {"quit", 332, 365, grey},
         }},
        {"pointer on no item",
         700,
         500,
         {
             {"play", 332, 230, grey},
             {"highscores", 512, 280, grey},
             {"credits", 535, 320, grey},
             {"quit", 332, 365, grey},
         }},
    };
    // One menu runs all the cases, so the last one also shows that "play" goes back to grey once
    // the pointer leaves it.
    Menu menu(window);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        window.moveMouse(test.pointerX, test.pointerY);
        const Pixels shown = menu.frame();
        for (const Sample& sample : test.samples) {
            SCOPED_TRACE(sample.what);
            const Rgb seen = shown.at(sample.x, sample.y);
            EXPECT_NEAR(seen.r, sample.colour.r, 3) << ::testing::PrintToString(seen);
            EXPECT_NEAR(seen.g, sample.colour.g, 3) << ::testing::PrintToString(seen);
            EXPECT_NEAR(seen.b, sample.colour.b, 3) << ::testing::PrintToString(seen);
        }
    }
}

// With the game's own pictures: hovering and lighting items make no allocation in a frame.
TEST_F(TitleScreenTest, AFrameOfTheMenuAllocatesNothing)
{
    folder.addGamePictures();
    Menu menu(window);
    // Makes sure the font was really loaded; otherwise the count could come from frames that draw
    // no text.
    ASSERT_GT(menu.director.textureSize("font.bmp").width, 0);
    // One frame runs before the counters are reset, so allocations made only in the first frame
    // are not counted.
    menu.frame();
    resetAllocationCounts();
    for (int step = 0; step < 40; ++step) {
        // The pointer goes diagonally from 300/200 to 495/395, through all four items in turn and
        // out below "quit", so the lit item changes several times.
        window.moveMouse(300 + 5 * step, 200 + 5 * step);
        // Calls the director directly instead of menu.frame(), which would bring the reading of
        // pixels into the count.
        menu.director.frame();
        window.window().endFrame();
    }
    EXPECT_EQ(allocationCounts().allocations, 0u);
    EXPECT_EQ(menu.director.currentScreen(), menu.title);
}

}  // namespace
