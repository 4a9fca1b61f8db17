// The credits page and the high-score list of the real game, reached from the title menu and
// left again, on Linux and (in the tour) as krallo.exe under Wine.

#include <gtest/gtest.h>

#include <fstream>

#include "game_visits.h"

namespace {

constexpr float menuHighscoresY = 0.07f;
constexpr float menuCreditsY = -0.08f;

// The share of pixels at least `floor` bright in a band across the page.
double band(const GameSession& game, const XDisplay::Picture& picture, float bottom, float top,
            int floor = 100, float left = -0.8f, float right = 0.8f)
{
    return game.brightIn(picture, left, bottom, right, top, floor);
}

void creditsShowTheirPageAndAClickReturnsToTheMenu(GameSession& game)
{
    // White text between the menu's items and its credit line is the credits page.
    const auto creditsShown = [&](const XDisplay::Picture& p) {
        return band(game, p, -0.48f, -0.32f, 220) > 0.01;
    };
    ASSERT_TRUE(game.clickAt(0.0f, menuCreditsY));
    ASSERT_TRUE(game.pointAt(0.95f, -0.95f));
    EXPECT_TRUE(game.waitForPicture(creditsShown)) << "the credits page does not show";
    game.saveScreenshot("credits");

    ASSERT_TRUE(game.clickAt(0.95f, -0.95f));
    EXPECT_TRUE(game.waitForPicture([&](const XDisplay::Picture& p) { return menuShown(game, p); }))
        << "still on the credits page";
}

void theHighScoreListShowsTheFileInOrderAndEscapeReturns(GameSession& game)
{
    // Names of different lengths: the first row starts with one letter and dots, the second
    // with ten letters, so the order shows in where the bright glyphs are.
    {
        std::ofstream file(game.folder().path() / "highscores.krl", std::ios::binary);
        file << "BBBBBBBBBB;200\r\nA;300\r\nCC;100\r\n";
    }
    ASSERT_TRUE(game.clickAt(0.0f, menuHighscoresY));
    ASSERT_TRUE(game.pointAt(0.95f, -0.95f));
    // Rows 0 to 2 stand 0.12 high from y = 0.5 down; row 0 is white, the others grey.
    const auto listShown = [&](const XDisplay::Picture& p) {
        return band(game, p, 0.5f, 0.62f, 240) > 0.02 && band(game, p, 0.26f, 0.38f) > 0.02;
    };
    ASSERT_TRUE(game.waitForPicture(listShown)) << "the list does not show";
    const auto list = game.capture();
    game.saveScreenshot("highscores-three");
    EXPECT_LT(band(game, list, 0.38f, 0.5f, 240), 0.002) << "row 1 is not grey";
    EXPECT_GT(band(game, list, 0.38f, 0.5f), 0.02) << "row 1 is missing";
    EXPECT_LT(band(game, list, 0.14f, 0.26f), 0.002) << "a fourth row is drawn";
    // The left third of a row: one letter and dots for A (300), ten letters for B (200).
    const double firstLeft = band(game, list, 0.5f, 0.62f, 100, -0.8f, -0.27f);
    const double secondLeft = band(game, list, 0.38f, 0.5f, 100, -0.8f, -0.27f);
    EXPECT_GT(secondLeft, firstLeft * 2) << "the rows are not in score order";

    ASSERT_TRUE(game.key("Escape"));
    EXPECT_TRUE(game.waitForPicture([&](const XDisplay::Picture& p) { return menuShown(game, p); }))
        << "still on the high-score list";
}

constexpr GameVisit visits[] = {
    {"CreditsShowTheirPageAndAClickReturnsToTheMenu",
     creditsShowTheirPageAndAClickReturnsToTheMenu},
    {"TheHighScoreListShowsTheFileInOrderAndEscapeReturns",
     theHighScoreListShowsTheFileInOrderAndEscapeReturns},
};

class MenuPages : public OneVisit {};

TEST_P(MenuPages, OnLinux)
{
    makeVisit();
}

INSTANTIATE_TEST_SUITE_P(Visits, MenuPages, ::testing::ValuesIn(visits), visitName);

}  // namespace

std::span<const GameVisit> menuPageVisits()
{
    return visits;
}
