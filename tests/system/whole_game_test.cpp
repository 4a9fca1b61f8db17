// A whole visit of the real game, black-box, on Linux and as krallo.exe under Wine: the menu, a
// match lost by the clock, the name entry, the stored score and the high-score list.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "support/game_session.h"

using namespace std::chrono_literals;

namespace {

// Where things are, in the game's coordinates.
constexpr float menuPlayY = 0.19f;
constexpr float menuHighscoresY = 0.07f;
constexpr float playButtonX = 0.65f;
constexpr float playButtonY = -0.56f;
constexpr float cornerButtonY = -0.74f;
constexpr float boardCentreX = -0.3f;

// Pixels that are clearly red: the computer's marks, "You lost...".
double redShare(const XDisplay::Picture& picture, int left, int top, int right, int bottom)
{
    int red = 0;
    int all = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x) {
            ++all;
            red += picture.channel(x, y, 0) > 170 && picture.channel(x, y, 1) < 110 &&
                           picture.channel(x, y, 2) < 110
                       ? 1
                       : 0;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(red) / all;
}

std::string fileContents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class WholeGame : public ::testing::TestWithParam<GameSession::Build> {
protected:
};

TEST_P(WholeGame, AMatchLostByTheClockEndsInTheHighScoreList)
{
    GameSession game(GetParam());
    ASSERT_TRUE(game.ready());
    const auto board = [&](const XDisplay::Picture& picture) {
        return redShare(picture, game.pixelX(-0.7f), game.pixelY(0.532f), game.pixelX(0.1f),
                        game.pixelY(-0.532f));
    };

    ASSERT_TRUE(game.clickAt(0.0f, menuPlayY));  // "play" in the menu
    game.saveScreenshot("match-ready");
    ASSERT_TRUE(game.clickAt(playButtonX, playButtonY));  // "play" on the match screen
    const double redBefore = board(game.capture());

    ASSERT_TRUE(game.clickAt(boardCentreX, 0.0f));  // the centre cell
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));         // out of the way of the board
    const auto answered = game.capture();
    game.saveScreenshot("match-playing");
    EXPECT_GT(board(answered), redBefore + 0.002) << "no red mark of the computer's answer";

    // Game 1 allows 13.5 s; then "You lost..." shows in red.
    std::this_thread::sleep_for(14500ms);
    const auto lost = game.capture();
    game.saveScreenshot("match-lost");
    EXPECT_GT(redShare(lost, game.pixelX(-0.3f), game.pixelY(0.2f), game.pixelX(0.3f),
                       game.pixelY(0.0f)),
              0.03)
        << "no \"You lost...\"";

    ASSERT_TRUE(game.clickAt(0.0f, -0.5f));  // continue: no score file, so the score qualifies
    game.saveScreenshot("name-entry");
    ASSERT_TRUE(game.key("a n n Return"));
    const auto confirmed = game.capture();
    game.saveScreenshot("name-entry-confirmed");
    EXPECT_GT(brightShare(confirmed, game.pixelX(-0.5f), game.pixelY(0.3f), game.pixelX(0.5f),
                          game.pixelY(0.0f), 240),
              0.01)
        << "the typed name is not shown";
    EXPECT_EQ(fileContents(game.folder().path() / "highscores.krl"), "ANN;0\r\n");

    ASSERT_TRUE(game.clickAt(0.0f, -0.5f));  // "click to return": the match screen, ready
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));
    game.saveScreenshot("match-ready-again");
    const auto ready = game.capture();
    // The blinking "play" button is back: red-ish or blue-ish, never the dark panel.
    EXPECT_GT(brightShare(ready, game.pixelX(0.4f), game.pixelY(-0.46f), game.pixelX(0.9f),
                          game.pixelY(-0.66f), 120),
              0.02);

    ASSERT_TRUE(game.clickAt(0.65f, cornerButtonY));  // "Cancel": back to the menu
    ASSERT_TRUE(game.clickAt(0.0f, menuHighscoresY));  // "highscores"
    ASSERT_TRUE(game.pointAt(0.95f, -0.95f));
    const auto list = game.capture();
    game.saveScreenshot("highscores");
    EXPECT_GT(brightShare(list, game.pixelX(-0.8f), game.pixelY(0.62f), game.pixelX(0.8f),
                          game.pixelY(0.5f), 240),
              0.02)
        << "the first row of the list is empty";
    EXPECT_LT(brightShare(list, game.pixelX(-0.8f), game.pixelY(0.5f), game.pixelX(0.8f),
                          game.pixelY(0.38f), 200),
              0.002)
        << "a second row is drawn";

    game.requestClose();
    EXPECT_EQ(game.waitForExit(30s), 0);
    EXPECT_EQ(fileContents(game.folder().path() / "highscores.krl"), "ANN;0\r\n");
}

INSTANTIATE_TEST_SUITE_P(Builds, WholeGame, ::testing::ValuesIn(gameBuilds()), gameBuildName);

}  // namespace
