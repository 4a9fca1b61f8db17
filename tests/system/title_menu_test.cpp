// The title menu of the real game, driven by real X input, on Linux and as krallo.exe under Wine.

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "support/game_session.h"
#include "support/x_input.h"

using namespace std::chrono_literals;

namespace {

class TitleMenu : public ::testing::TestWithParam<GameSession::Build> {
protected:
    void SetUp() override
    {
        game = std::make_unique<GameSession>(GetParam());
        ASSERT_TRUE(game->ready()) << "the game's window did not appear";
    }

    void TearDown() override
    {
        if (game && game->ready() && !exited) {
            game->requestClose();
            EXPECT_EQ(game->waitForExit(30s), 0);
        }
    }

    // The share of bright pixels in the highlighted box of item 0, "play".
    double playBrightness()
    {
        const auto picture = game->capture();
        return brightShare(picture, game->pixelX(-0.275f), game->pixelY(0.3f),
                           game->pixelX(0.275f), game->pixelY(0.1f), 240);
    }


    std::unique_ptr<GameSession> game;
    bool exited = false;
};

TEST_P(TitleMenu, OpensOverTheMovingBackdropAndHoveringPlayLightsIt)
{
    ASSERT_TRUE(game->pointAt(-0.9f, -0.9f));  // over no item
    const double plain = playBrightness();
    const auto before = game->capture();
    std::this_thread::sleep_for(600ms);
    const auto after = game->capture();
    ASSERT_EQ(before.rgb.size(), after.rgb.size());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < before.rgb.size(); ++i) {
        changed += std::abs(before.rgb[i] - after.rgb[i]) > 8 ? 1u : 0u;
    }
    EXPECT_GT(changed, before.rgb.size() / 100) << "the backdrop does not move";

    ASSERT_TRUE(game->pointAt(0.2f, 0.15f));
    const double lit = playBrightness();
    game->saveScreenshot("title-menu");
    EXPECT_LT(plain, 0.02) << "\"play\" is lit without the pointer on it";
    EXPECT_GT(lit, 0.08) << "\"play\" is not lit under the pointer";
}

TEST_P(TitleMenu, ThePointerIsAWhiteCrosshairThroughTheWindow)
{
    const int px = game->pixelX(-0.6f);
    const int py = game->pixelY(-0.7f);
    ASSERT_TRUE(game->pointAt(-0.6f, -0.7f));
    const auto picture = game->capture();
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

TEST_P(TitleMenu, ClickingQuitEndsTheProgramWithZero)
{
    ASSERT_TRUE(game->clickAt(0.0f, -0.2f));
    exited = true;
    EXPECT_EQ(game->waitForExit(30s), 0);
}

TEST_P(TitleMenu, HoldingEscapeEndsTheProgramWithZero)
{
    ASSERT_TRUE(XInput::keyDown("Escape"));
    exited = true;
    const auto code = game->waitForExit(30s);
    XInput::keyUp("Escape");
    EXPECT_EQ(code, 0);
}

INSTANTIATE_TEST_SUITE_P(Builds, TitleMenu, ::testing::ValuesIn(gameBuilds()), gameBuildName);

}  // namespace
