// A whole visit of the real game, black-box, on Linux and (in the tour) as krallo.exe under
// Wine: the menu, a match lost by the clock, the name entry, the stored score and the
// high-score list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game_visits.h"

using namespace std::chrono_literals;

namespace {

// Where things are, in the game's coordinates.
constexpr float menuPlayY = 0.19f;
constexpr float menuHighscoresY = 0.07f;
constexpr float playButtonX = 0.65f;
constexpr float playButtonY = -0.56f;
constexpr float cornerButtonY = -0.74f;
constexpr float boardCentreX = -0.3f;

std::string fileContents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Played as people play, with quick clicks and taps: a press and its release may reach the
// game before one frame.
void aMatchLostByTheClockEndsInTheHighScoreList(GameSession& game)
{
    constexpr auto quick = GameSession::Press::quick;
    const auto boardRed = [&](const XDisplay::Picture& picture) {
        return redShare(picture, game.pixelX(-0.7f), game.pixelY(0.532f), game.pixelX(0.1f),
                        game.pixelY(-0.532f));
    };
    const auto playButtonShown = [&](const XDisplay::Picture& picture) {
        return litShare(picture, game.pixelX(0.4f), game.pixelY(-0.46f), game.pixelX(0.9f),
                        game.pixelY(-0.66f)) > 0.02;
    };
    // "Enter your name:" in grey across the top.
    const auto nameEntryShown = [&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.45f, 0.6f, 0.45f, 0.75f, 100) > 0.25;
    };
    const auto menuBack = [&](const XDisplay::Picture& picture) { return menuShown(game, picture); };
    // No score file, so the score qualifies.
    const auto scoreFile = game.folder().path() / "highscores.krl";
    std::filesystem::remove(scoreFile);

    ASSERT_TRUE(game.clickAt(0.0f, menuPlayY, quick));  // "play" in the menu
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));
    ASSERT_TRUE(game.waitForPicture(playButtonShown)) << "the match screen does not show";
    game.saveScreenshot("match-ready");
    const double redBefore = boardRed(game.capture());

    ASSERT_TRUE(game.clickAt(playButtonX, playButtonY, quick));  // "play" on the match screen
    ASSERT_TRUE(game.clickAt(boardCentreX, 0.0f, quick));        // the centre cell
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));                     // out of the way of the board
    EXPECT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        return boardRed(picture) > redBefore + 0.002;
    })) << "no red mark of the computer's answer";
    game.saveScreenshot("match-playing");

    // Game 1 allows 13.5 s; then "You lost..." shows in red over "Click to continue" in white.
    // Their right ends stand beside the board, where no mark can be.
    EXPECT_TRUE(game.waitForPicture(
        [&](const XDisplay::Picture& picture) {
            return redShare(picture, game.pixelX(0.1f), game.pixelY(0.2f), game.pixelX(0.3f),
                            game.pixelY(0.0f)) > 0.01 &&
                   game.brightIn(picture, 0.1f, -0.1f, 0.3f, 0.0f, 240) > 0.03;
        },
        60s))
        << "no \"You lost...\"";
    game.saveScreenshot("match-lost");

    ASSERT_TRUE(game.clickAt(0.65f, 0.0f, quick));  // continue
    ASSERT_TRUE(game.waitForPicture(nameEntryShown)) << "the name entry does not show";
    game.saveScreenshot("name-entry");
    ASSERT_TRUE(game.key("a n n Return", quick));
    // The name is stored when Enter goes up.
    EXPECT_TRUE(pollUntil([&] { return !fileContents(scoreFile).empty(); }))
        << "no score file is written";
    EXPECT_EQ(fileContents(scoreFile), "ANN;0\r\n");
    EXPECT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.5f, 0.0f, 0.5f, 0.3f, 240) > 0.01;
    })) << "the typed name is not shown";
    game.saveScreenshot("name-entry-confirmed");

    ASSERT_TRUE(game.clickAt(0.65f, 0.0f, quick));  // "click to return": the match screen, ready
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));
    EXPECT_TRUE(game.waitForPicture(playButtonShown)) << "not back on the match screen";
    game.saveScreenshot("match-ready-again");

    ASSERT_TRUE(game.clickAt(0.65f, cornerButtonY, quick));  // "Cancel": back to the menu
    ASSERT_TRUE(game.pointAt(0.95f, -0.95f));
    ASSERT_TRUE(game.waitForPicture(menuBack)) << "\"Cancel\" does not lead to the menu";
    ASSERT_TRUE(game.clickAt(0.0f, menuHighscoresY, quick));  // "highscores"
    ASSERT_TRUE(game.pointAt(0.95f, -0.95f));
    EXPECT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.8f, 0.5f, 0.8f, 0.62f, 240) > 0.02;
    })) << "the first row of the list is empty";
    const auto list = game.capture();
    game.saveScreenshot("highscores");
    EXPECT_LT(game.brightIn(list, -0.8f, 0.38f, 0.8f, 0.5f, 200), 0.002) << "a second row is drawn";

    ASSERT_TRUE(game.key("Escape", quick));
    EXPECT_TRUE(game.waitForPicture(menuBack)) << "still on the high-score list";
    EXPECT_EQ(fileContents(scoreFile), "ANN;0\r\n");
}

constexpr GameVisit visits[] = {
    {"AMatchLostByTheClockEndsInTheHighScoreList", aMatchLostByTheClockEndsInTheHighScoreList},
};

class WholeGame : public OneVisit {};

TEST_P(WholeGame, OnLinux)
{
    makeVisit();
}

INSTANTIATE_TEST_SUITE_P(Visits, WholeGame, ::testing::ValuesIn(visits), visitName);

}  // namespace

std::span<const GameVisit> wholeGameVisits()
{
    return visits;
}
