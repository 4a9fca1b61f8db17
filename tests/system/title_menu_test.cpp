// The title menu of the real game, driven by real X input, on Linux and as krallo.exe under Wine.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game_visits.h"
#include "support/x_input.h"

using namespace std::chrono_literals;

namespace {

// The share of bright pixels in the highlighted box of item 0, "play".
double playBrightness(const GameSession& game, const XDisplay::Picture& picture)
{
    return brightShare(picture, game.pixelX(-0.275f), game.pixelY(0.3f), game.pixelX(0.275f),
                       game.pixelY(0.1f), 240);
}

// The share of colour channels that differ by more than a trace between two pictures.
double changedShare(const XDisplay::Picture& before, const XDisplay::Picture& after)
{
    if (before.rgb.size() != after.rgb.size() || before.rgb.empty()) {
        return 0.0;
    }
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.rgb.size(); ++i) {
        changed += std::abs(before.rgb[i] - after.rgb[i]) > 8 ? 1u : 0u;
    }
    return static_cast<double>(changed) / static_cast<double>(before.rgb.size());
}

void opensOverTheMovingBackdropAndHoveringPlayLightsIt(GameSession& game)
{
    ASSERT_TRUE(game.pointAt(-0.9f, -0.9f));  // over no item
    const auto before = game.capture();
    const double plain = playBrightness(game, before);
    EXPECT_TRUE(game.waitForPicture(
        [&](const XDisplay::Picture& after) { return changedShare(before, after) > 0.01; }))
        << "the backdrop does not move";

    ASSERT_TRUE(game.pointAt(0.2f, 0.15f));
    const double lit = playBrightness(game, game.capture());
    game.saveScreenshot("title-menu");
    EXPECT_LT(plain, 0.02) << "\"play\" is lit without the pointer on it";
    EXPECT_GT(lit, 0.08) << "\"play\" is not lit under the pointer";
}

void thePointerIsAWhiteCrosshairThroughTheWindow(GameSession& game)
{
    const int px = game.pixelX(-0.6f);
    const int py = game.pixelY(-0.7f);
    ASSERT_TRUE(game.pointAt(-0.6f, -0.7f));
    const auto picture = game.capture();
    int darkInColumn = 0;
    for (int y = 0; y < picture.height; ++y) {
        darkInColumn += picture.channel(px, y, 0) < 190 || picture.channel(px, y, 2) < 190 ? 1 : 0;
    }
    int darkInRow = 0;
    for (int x = 0; x < picture.width; ++x) {
        darkInRow += picture.channel(x, py, 0) < 190 || picture.channel(x, py, 2) < 190 ? 1 : 0;
    }
    EXPECT_EQ(darkInColumn, 0);
    EXPECT_EQ(darkInRow, 0);
    // Away from the lines the backdrop stays dark.
    EXPECT_LT(brightShare(picture, px + 20, py - 60, px + 60, py - 20, 190), 0.05);
}

constexpr GameVisit visits[] = {
    {"OpensOverTheMovingBackdropAndHoveringPlayLightsIt",
     opensOverTheMovingBackdropAndHoveringPlayLightsIt},
    {"ThePointerIsAWhiteCrosshairThroughTheWindow", thePointerIsAWhiteCrosshairThroughTheWindow},
};

class TitleMenu : public OneVisit {};

TEST_P(TitleMenu, OnLinux)
{
    makeVisit();
}

INSTANTIATE_TEST_SUITE_P(Visits, TitleMenu, ::testing::ValuesIn(visits), visitName);

// The ways out of the menu, each in a run of its own: a click on "quit", held or quick, and
// Escape, held or tapped.
class TitleMenuEnding : public ::testing::TestWithParam<GameSession::Build> {
protected:
    void SetUp() override
    {
        game = std::make_unique<GameSession>(GetParam());
        ASSERT_TRUE(game->ready()) << "the game's window did not appear";
        ASSERT_TRUE(waitForMenu(*game)) << "the title menu does not show";
    }

    std::unique_ptr<GameSession> game;
};

constexpr float menuQuitY = -0.2f;

TEST_P(TitleMenuEnding, ClickingQuitEndsTheProgramWithZero)
{
    ASSERT_TRUE(game->clickAt(0.0f, menuQuitY));
    EXPECT_EQ(game->waitForExit(30s), 0);
}

TEST_P(TitleMenuEnding, AQuickClickOnQuitEndsTheProgramWithZero)
{
    ASSERT_TRUE(game->clickAt(0.0f, menuQuitY, GameSession::Press::quick));
    EXPECT_EQ(game->waitForExit(30s), 0);
}

TEST_P(TitleMenuEnding, HoldingEscapeEndsTheProgramWithZero)
{
    ASSERT_TRUE(XInput::keyDown("Escape"));
    const auto code = game->waitForExit(30s);
    XInput::keyUp("Escape");
    EXPECT_EQ(code, 0);
}

TEST_P(TitleMenuEnding, AQuickEscapeEndsTheProgramWithZero)
{
    ASSERT_TRUE(game->key("Escape", GameSession::Press::quick));
    EXPECT_EQ(game->waitForExit(30s), 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, TitleMenuEnding, ::testing::ValuesIn(gameBuilds()),
                         gameBuildName);

}  // namespace

std::span<const GameVisit> titleMenuVisits()
{
    return visits;
}
