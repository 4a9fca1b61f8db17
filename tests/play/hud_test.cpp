/*
 * Drives the match screen with a settable clock and a simulated pointer, then judges panels, value
 * boxes, buttons and banner by single pixels of the frame. The tests of the screen open it, start
 * a match and, for the quit question, click the corner button, in that order, as each mode is
 * reached from the one before. The banner test skips the screen and calls drawHud() on a fresh
 * match. The font's glyphs are plain white blocks, so a sample tells whether a character is there
 * and in what colour, not which one it is.
 */
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "match/hud.h"
#include "match/match.h"
#include "play_fixture.h"
#include "resources/opengl.h"

namespace {

// The two sums below need a backdropGrey of 200: 0.6 x 200 = 120, then 0.4 x 255 + 0.6 x 120 =
// 174.
constexpr Rgb plain{backdropGrey, backdropGrey, backdropGrey};
// 60 % of the backdrop.
constexpr Rgb darkened{120, 120, 120};
// The white board picture at 0.4 over the darkened backdrop.
constexpr Rgb boardOnPanel{174, 174, 174};

// How a glyph of a button shows: in white, in grey 0.7, blinking red (1, 0.5, 0.5), blinking
// blue (0.5, 0.5, 1), not at all (the backdrop), or whatever it may be.
enum class Look { White, Grey, Red, Blue, Absent, Any };

const char* nameOf(Look look)
{
    // There is no default, so a compiler that checks enum switches can report a new Look left out
    // here. The empty string answers a value outside the enum.
    switch (look) {
    case Look::White: return "white";
    case Look::Grey: return "grey";
    case Look::Red: return "red";
    case Look::Blue: return "blue";
    case Look::Absent: return "absent";
    case Look::Any: return "any";
    }
    return "";
}

bool looks(Rgb colour, Look look)
{
    const bool even = std::abs(colour.r - colour.g) < 8 && std::abs(colour.g - colour.b) < 8;
    switch (look) {
    case Look::White: return isWhite(colour);
    case Look::Grey: return even && colour.r > 100 && colour.r < 230;
    // The blinking colours have about 128 in their weak channels, so the limit of 200 leaves room
    // for blending and still keeps white out.
    case Look::Red: return colour.r > 240 && colour.g < 200 && colour.b < 200;
    case Look::Blue: return colour.b > 240 && colour.r < 200 && colour.g < 200;
    case Look::Absent: return isNear(colour, plain);
    case Look::Any: return true;
    }
    return false;
}

// A glyph of each button: the "p" of "play", the "C" of the corner "Cancel", the "O" of "OK"
// and the "C" of the quit question's "Cancel".
constexpr Point playGlyph{585, 455};
constexpr Point cornerGlyph{577, 515};
// This point and the next lie on the board, which covers columns 120 to 439 and rows 140 to 459,
// so they say nothing about the buttons until the quit question is open.
constexpr Point okGlyph{295, 285};
constexpr Point cancelGlyph{410, 285};

// The middles of the three characters of a value box whose middle row is `y`.
std::vector<bool> valueGlyphs(const Pixels& shown, int y)
{
    std::vector<bool> glyphs;
    for (const int x : {607, 660, 713}) {
        // A space has no block and reads false, so " 13" gives false, true, true.
        glyphs.push_back(isWhite(shown.at(x, y)));
    }
    return glyphs;
}

}  // namespace

TEST_F(PlayTest, PanelsDarkenWhatLiesBeneathThem)
{
    struct Sample {
        const char* what;
        Point pixel;
        Rgb expected;
    };
    const Sample samples[] = {
        {"the left panel beside the board", {80, 90}, darkened},
        {"the left panel below the board", {280, 520}, darkened},
        {"the right panel beside its boxes", {568, 120}, darkened},
        {"the right panel near its bottom edge", {700, 405}, darkened},
        {"between the two panels", {540, 300}, plain},
        {"left of the left panel", {20, 300}, plain},
        {"below the right panel", {568, 420}, plain},
        {"above the panels", {300, 15}, plain},
        {"the board on the left panel", boardPixel(0.2f, 0.1f), boardOnPanel},
    };
    // A fatal assertion inside a helper ends only that helper. The macro ends the test as well,
    // which would otherwise go on with playScreen still null.
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    window.moveMouse(PlayPixels::nowhere.x, PlayPixels::nowhere.y);
    const Pixels ready = frameShown();
    ASSERT_NO_FATAL_FAILURE(startMatch());
    // startMatch() leaves the pointer on the play button, so it is moved away again before the
    // second frame is taken.
    window.moveMouse(PlayPixels::nowhere.x, PlayPixels::nowhere.y);
    const Pixels playing = frameShown();
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.what);
        const Rgb inReady = ready.at(sample.pixel.x, sample.pixel.y);
        const Rgb inPlay = playing.at(sample.pixel.x, sample.pixel.y);
        EXPECT_TRUE(isNear(inReady, sample.expected)) << "ready: " << ::testing::PrintToString(inReady);
        EXPECT_TRUE(isNear(inPlay, sample.expected)) << "playing: " << ::testing::PrintToString(inPlay);
    }
}

TEST_F(PlayTest, TheValuesAtTheStartOfAMatchAreRightAlignedInTheirBoxes)
{
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    window.moveMouse(PlayPixels::nowhere.x, PlayPixels::nowhere.y);
    const Pixels shown = frameShown();
    EXPECT_EQ(valueGlyphs(shown, 90), (std::vector<bool>{false, false, true})) << "score \"  0\"";
    EXPECT_EQ(valueGlyphs(shown, 180), (std::vector<bool>{false, true, true})) << "time \" 13\"";
    EXPECT_EQ(valueGlyphs(shown, 270), (std::vector<bool>{false, false, true})) << "stage \"  1\"";
    // The labels in grey 0.7 over the darkened panel: 0.49 + 0.3 x 120.
    for (const Point label : {Point{590, 60}, Point{590, 150}, Point{590, 240}}) {
        // The text has an alpha of 0.7 as well: 0.7 x 0.7 x 255 + 0.3 x 120 = 125 + 36 = 161.
        const Rgb colour = shown.at(label.x, label.y);
        EXPECT_TRUE(isNear(colour, Rgb{161, 161, 161})) << ::testing::PrintToString(colour);
    }
}

TEST_F(PlayTest, ButtonsLightUnderThePointerAndPlayBlinksBySeconds)
{
    struct Step {
        const char* what;
        Point pointer;
        std::uint32_t time;
        Look play;
        Look corner;
        Look ok;
        Look cancel;
    };
    // The whole second decides the blink: 1500 and 3000 fall in odd seconds, 2000 and 2999 both in
    // second 2. At 3000 the pointer on the button turns red into white, so lighting wins over
    // blinking.
    const Step ready[] = {
        {"ready, odd second: play red", PlayPixels::nowhere, 1500, Look::Red, Look::Grey, Look::Any, Look::Any},
        {"ready, even second: play blue", PlayPixels::nowhere, 2000, Look::Blue, Look::Grey, Look::Any, Look::Any},
        {"ready, end of the even second", PlayPixels::nowhere, 2999, Look::Blue, Look::Grey, Look::Any, Look::Any},
        {"ready, next odd second", PlayPixels::nowhere, 3000, Look::Red, Look::Grey, Look::Any, Look::Any},
        {"ready, pointer on play", PlayPixels::playButton, 3000, Look::White, Look::Grey, Look::Any, Look::Any},
        {"ready, pointer on the corner", PlayPixels::cornerButton, 4000, Look::Blue, Look::White, Look::Any, Look::Any},
    };
    const Step playing[] = {
        {"playing, pointer on the corner; no play button", PlayPixels::cornerButton, 4100, Look::Absent, Look::White, Look::Any, Look::Any},
        {"playing, pointer elsewhere", PlayPixels::nowhere, 4200, Look::Absent, Look::Grey, Look::Any, Look::Any},
    };
    const Step quitQuestion[] = {
        {"quit question, pointer on the corner: it stays grey", PlayPixels::cornerButton, 4300, Look::Absent, Look::Grey, Look::Grey, Look::Grey},
        {"quit question, pointer on OK", PlayPixels::quitOk, 4400, Look::Absent, Look::Grey, Look::White, Look::Grey},
        {"quit question, pointer on Cancel", PlayPixels::quitCancel, 4500, Look::Absent, Look::Grey, Look::Grey, Look::White},
        {"quit question, pointer on neither", PlayPixels::nowhere, 4600, Look::Absent, Look::Grey, Look::Grey, Look::Grey},
    };
    const auto check = [this](const Step& step) {
        SCOPED_TRACE(step.what);
        // Clock and pointer are set before the frame, since the colours drawn in it depend on
        // both.
        clock.set(step.time);
        window.moveMouse(step.pointer.x, step.pointer.y);
        const Pixels shown = frameShown();
        const struct {
            const char* button;
            Point glyph;
            Look look;
        } glyphs[] = {
            {"play", playGlyph, step.play},
            {"corner Cancel", cornerGlyph, step.corner},
            {"OK", okGlyph, step.ok},
            {"quit Cancel", cancelGlyph, step.cancel},
        };
        for (const auto& glyph : glyphs) {
            const Rgb colour = shown.at(glyph.glyph.x, glyph.glyph.y);
            EXPECT_TRUE(looks(colour, glyph.look))
                << glyph.button << " should be " << nameOf(glyph.look) << ", is "
                << ::testing::PrintToString(colour);
        }
    };
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    for (const Step& step : ready) {
        check(step);
    }
    // The clock still stands at the last step's 4000 here, and the later lists only go up from
    // there, so time does not run backwards between them.
    ASSERT_NO_FATAL_FAILURE(startMatch());
    for (const Step& step : playing) {
        check(step);
    }
    click(PlayPixels::cornerButton);
    ASSERT_EQ(mode(), PlayMode::QuitQuestion);
    for (const Step& step : quitQuestion) {
        check(step);
    }
}

TEST_F(PlayTest, TheBannerShowsInItsBoxForLessThanOneSecond)
{
    struct Case {
        const char* what;
        std::uint32_t tick;
        std::uint32_t now;
        bool shown;
    };
    // The expectations fit an age taken as the unsigned difference now - tick. 0xFFFFFE00 is 512
    // short of the wrap, so 999 ms later the count reads 487 and the difference is still 999. One
    // ms before the tick the difference is 4294967295, far past 1000, so the banner stays hidden.
    const Case cases[] = {
        {"when set", 5000, 5000, true},
        {"999 ms later", 5000, 5999, true},
        {"1000 ms later", 5000, 6000, false},
        {"999 ms later across the wrap of the tick count", 0xFFFFFE00u, 0xFFFFFE00u + 999u, true},
        {"1000 ms later across the wrap", 0xFFFFFE00u, 0xFFFFFE00u + 1000u, false},
        {"before it was set", 5000, 4999, false},
    };
    Match match;
    match.reset();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        clock.set(test.now);
        // Without the clear, a banner drawn in the case before would still be there when none is
        // expected.
        glClear(GL_COLOR_BUFFER_BIT);
        drawHud(director, match, BoardPlacement{}, Banner{"You Won!", test.tick});
        const Pixels shown = window.readPixels();
        const std::vector<bool> none(8, false);
        // The space and the "!" have no glyph, which leaves gaps at the fourth and eighth
        // characters.
        const std::vector<bool> youWon{true, true, true, false, true, true, true, false};
        EXPECT_EQ(bannerGlyphs(shown), test.shown ? youWon : none);
        // Nothing red around the box (0.45 to 0.85 across, -0.15 to -0.05 up).
        for (int x = 584; x < 740; x += 8) {
            // The box spans columns 580 to 740 and rows 315 to 345, so these rows, like the two
            // columns below, lie about 4 pixels outside it.
            EXPECT_FALSE(isRed(shown.at(x, 311))) << "above the box at x " << x;
            EXPECT_FALSE(isRed(shown.at(x, 349))) << "below the box at x " << x;
        }
        EXPECT_FALSE(isRed(shown.at(576, 330))) << "left of the box";
        EXPECT_FALSE(isRed(shown.at(744, 330))) << "right of the box";
    }
}
