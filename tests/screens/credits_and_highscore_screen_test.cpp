#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "highscore_test_folder.h"
#include "screens/credits_screen.h"
#include "screens/director.h"
#include "screens/highscore_screen.h"
#include "screens/key_codes.h"
#include "screens/title_screen.h"
#include "support/allocation_counter.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"
#include "support/test_pictures.h"

namespace {

// The two pages that the title menu leads to and that lead back to it, with a point of the
// menu item that opens each (client pixels of the 800 x 600 window).
struct MenuPage {
    const char* name;
    int itemX;
    int itemY;
    bool (*isPage)(Screen*);
};

const MenuPage creditsPage{"Credits", 400, 320,
                           [](Screen* screen) { return dynamic_cast<CreditsScreen*>(screen) != nullptr; }};
const MenuPage highscoresPage{
    "Highscores", 600, 290,
    [](Screen* screen) { return dynamic_cast<HighscoreScreen*>(screen) != nullptr; }};

void PrintTo(const MenuPage& page, std::ostream* out)
{
    *out << page.name;
}

std::string pageName(const ::testing::TestParamInfo<MenuPage>& test)
{
    return test.param.name;
}

// Out of the way of the text: the pointer's crosshair runs along the right and bottom edges.
constexpr int asideX = 799;
constexpr int asideY = 599;

const Rgb black{0, 0, 0};
const Rgb white{255, 255, 255};
// Grey 0.7 under the colour-keyed blend, over black: 0.7 * 0.7 of full brightness.
const Rgb grey{125, 125, 125};

bool near(Rgb seen, Rgb expected)
{
    const auto close = [](int a, int b) { return a - b <= 3 && b - a <= 3; };
    return close(seen.r, expected.r) && close(seen.g, expected.g) && close(seen.b, expected.b);
}

// The real title menu, with the game's pictures replaced by a font of solid blocks and no
// backdrop, so that text shows as blocks on black.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.ready());
        folder.save("font.bmp", blockFont());
        director.setWindow(&window.window());
        director.loadResources();
        ASSERT_NE(title, nullptr);
    }

    Pixels frame()
    {
        director.frame();
        Pixels shown = window.readPixels();
        window.window().endFrame();
        return shown;
    }

    // Presses on the page's menu item and moves the pointer aside with the button held.
    void open(const MenuPage& page)
    {
        window.moveMouse(page.itemX, page.itemY);
        window.pressLeft();
        frame();
        window.moveMouse(asideX, asideY);
    }

    bool onPage() const { return director.currentScreen() != title && director.currentScreen() != nullptr; }

    GlTestWindow window;
    PictureFolder folder;
    Director director;
    TitleScreen* title = dynamic_cast<TitleScreen*>(director.currentScreen());
};

class LeavingAPage : public PagesTest, public ::testing::WithParamInterface<MenuPage> {};

enum class Input { nothing, pressLeft, releaseLeft, pressEscape, releaseEscape };

struct Step {
    Input input;  // before the frame
    bool onPage;  // after it
};

TEST_P(LeavingAPage, OnlyAfterTheOpeningClickIsReleased)
{
    const MenuPage& page = GetParam();
    using enum Input;
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"the opening click is released, then a press leaves and is no choice in the menu",
         {{pressLeft, true}, {nothing, true}, {releaseLeft, true}, {nothing, true}, {pressLeft, false},
          {nothing, false}, {releaseLeft, false}, {nothing, false}}},
        {"Escape before the opening click is released does nothing; afterwards its release leaves",
         {{pressLeft, true}, {pressEscape, true}, {releaseEscape, true}, {releaseLeft, true},
          {pressEscape, true}, {nothing, true}, {releaseEscape, false}, {nothing, false}}},
        {"a second visit waits for its opening click's release again",
         {{pressLeft, true}, {releaseLeft, true}, {pressLeft, false}, {releaseLeft, false},
          {pressLeft, true}, {pressEscape, true}, {releaseEscape, true}, {releaseLeft, true},
          {pressLeft, false}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        window.moveMouse(page.itemX, page.itemY);
        for (std::size_t i = 0; i < test.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            switch (test.steps[i].input) {
            case nothing:
                break;
            case pressLeft:
                window.pressLeft();
                break;
            case releaseLeft:
                window.releaseLeft();
                break;
            case pressEscape:
                window.pressKey(KeyCode::escape);
                break;
            case releaseEscape:
                window.releaseKey(KeyCode::escape);
                break;
            }
            frame();
            ASSERT_NE(director.currentScreen(), nullptr) << "the program ended";
            ASSERT_EQ(onPage(), test.steps[i].onPage);
            if (onPage()) {
                EXPECT_TRUE(page.isPage(director.currentScreen()));
            }
        }
        EXPECT_FALSE(takeQueuedMessages()) << "a quit was posted";
        window.releaseLeft();
        frame();
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, LeavingAPage, ::testing::Values(creditsPage, highscoresPage),
                         pageName);

using CreditsPageTest = PagesTest;

TEST(CreditsPage, HasAParagraphAnEmptyLineAnAuthorshipLineAndAPointer)
{
    const CreditsScreen::Page& page = CreditsScreen::page();
    for (std::size_t i = 0; i < page.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        if (i == 4) {
            EXPECT_TRUE(page[i].empty());
        } else {
            EXPECT_GE(page[i].size(), 31u);
            EXPECT_LE(page[i].size(), 47u);
        }
    }
    const std::string_view months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
    bool hasMonth = false;
    for (std::string_view month : months) {
        hasMonth = hasMonth || page[5].find(month) != std::string_view::npos;
    }
    EXPECT_TRUE(hasMonth) << page[5];
    EXPECT_NE(page[5].find_first_of("0123456789"), std::string_view::npos) << page[5];
}

// Line i fills the box from x -0.8 to 0.8 and y 0.5 - 0.2 i to 0.7 - 0.2 i, its characters
// sharing the width: in pixels x 80 to 720, rows centred on 120 + 60 i. With the block font
// every character that has a glyph, the space included, shows as a white block; one without a
// glyph would leave its share black.
TEST_F(CreditsPageTest, EveryCharacterOfTheSevenLinesIsDrawnWhiteInItsBox)
{
    open(creditsPage);
    window.releaseLeft();
    const Pixels shown = frame();
    ASSERT_TRUE(onPage());
    const CreditsScreen::Page& page = CreditsScreen::page();
    for (std::size_t i = 0; i < page.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        const int y = 120 + 60 * static_cast<int>(i);
        const std::size_t length = page[i].size();
        for (std::size_t k = 0; k < length; ++k) {
            const int x = 80 + static_cast<int>((640 * (2 * k + 1)) / (2 * length));
            EXPECT_TRUE(near(shown.at(x, y), white))
                << "character " << k << " '" << page[i][k] << "' " << ::testing::PrintToString(shown.at(x, y));
        }
        EXPECT_TRUE(near(shown.at(70, y), black)) << "left of the box";
        EXPECT_TRUE(near(shown.at(730, y), black)) << "right of the box";
        if (length == 0) {
            for (int x = 0; x < 790; ++x) {
                ASSERT_TRUE(near(shown.at(x, y), black)) << "the empty line shows something at x " << x;
            }
        }
    }
    for (int y : {80, 520}) {
        EXPECT_TRUE(near(shown.at(400, y), black)) << "above or below the page at y " << y;
    }
}

using HighscoreListTest = PagesTest;

bool anythingShown(const Pixels& shown)
{
    // The crosshair is drawn along the last columns and rows.
    for (int y = 0; y < 590; ++y) {
        for (int x = 0; x < 790; ++x) {
            if (!near(shown.at(x, y), black)) {
                return true;
            }
        }
    }
    return false;
}

// Row i fills the box from x -0.8 to 0.8 and y 0.5 - 0.12 i to 0.62 - 0.12 i: in pixels
// x 80 to 720, rows centred on 132 + 36 i, 30 characters of about 21 pixels.
void expectRows(const Pixels& shown, const std::vector<Rgb>& rows)
{
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Rgb expected = i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)] : black;
        const int y = 132 + 36 * i;
        for (int k = 0; k < 30; ++k) {
            const int x = 80 + (640 * (2 * k + 1)) / 60;
            EXPECT_TRUE(near(shown.at(x, y), expected))
                << "character " << k << " " << ::testing::PrintToString(shown.at(x, y));
        }
        EXPECT_TRUE(near(shown.at(70, y), black));
        EXPECT_TRUE(near(shown.at(730, y), black));
    }
}

TEST_F(HighscoreListTest, DrawsTheFileOfEveryFrameTheBestRowWhiteTheOthersGrey)
{
    writeBytes(highscoreFile, "CCC;100\r\nA;300\r\nBB;200\r\n");
    open(highscoresPage);
    window.releaseLeft();
    {
        SCOPED_TRACE("three entries");
        expectRows(frame(), {white, grey, grey});
    }
    writeBytes(highscoreFile, "Z;5\r\n");
    {
        SCOPED_TRACE("the file changed to one entry");
        expectRows(frame(), {white});
    }
    writeBytes(highscoreFile, "");
    EXPECT_FALSE(anythingShown(frame())) << "an empty file shows text";
    std::filesystem::remove(highscoreFile);
    EXPECT_FALSE(anythingShown(frame())) << "a missing file shows text";
    writeBytes(highscoreFile, "A;1\r\nB;2\r\nC;3\r\nD;4\r\nE;5\r\nF;6\r\nG;7\r\nH;8\r\nI;9\r\nJ;10\r\nK;11\r\n");
    {
        SCOPED_TRACE("eleven lines: the ten best");
        expectRows(frame(), {white, grey, grey, grey, grey, grey, grey, grey, grey, grey});
    }
    EXPECT_TRUE(onPage());
}

TEST_F(HighscoreListTest, AnEmptyListStillLeavesOnAClick)
{
    open(highscoresPage);
    window.releaseLeft();
    EXPECT_FALSE(anythingShown(frame()));
    window.pressLeft();
    frame();
    EXPECT_FALSE(onPage());
}

// The pages are drawn in every frame, the list reading its file whenever it may have changed:
// nothing of that may take memory from the heap, whatever the file holds.
class PageFrames : public PagesTest, public ::testing::WithParamInterface<MenuPage> {};

TEST_P(PageFrames, AllocateNothing)
{
    std::string file = "ANN;1250\r\njohn doe;1234\r\nB;7\r\n";
    // Names longer than a string holds without the heap, and longer than a line holds at all.
    file += std::string(40, 'L') + ";99\r\n" + std::string(70, 'M') + ";98\r\n" + std::string(5000, 'N') + "\r\n";
    writeBytes(highscoreFile, file);
    open(GetParam());
    window.releaseLeft();
    for (int warmUp = 0; warmUp < 3; ++warmUp) {
        frame();
    }
    ASSERT_TRUE(onPage());
    resetAllocationCounts();
    for (int i = 0; i < 5; ++i) {
        director.frame();
        window.window().endFrame();
    }
    EXPECT_EQ(allocationCounts().allocations, 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageFrames, ::testing::Values(creditsPage, highscoresPage),
                         pageName);

}  // namespace
