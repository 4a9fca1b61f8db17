/*
 * Runs one visit in a freshly started native game, with the title menu required before and after
 * it, then closes the game and checks its exit code and high-score file. The menu is recognised by
 * how much of two boxes in the picture is bright.
 */
#include "game_visits.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace std::chrono_literals;

namespace {

// A file that can't be opened reads as empty, so a missing score file must still be missing or
// empty after closing.
std::string scoreFileContents(const GameSession& game)
{
    std::ifstream file(game.folder().path() / "highscores.krl", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

void PrintTo(const GameVisit& visit, std::ostream* out)
{
    *out << visit.name;
}

std::string visitName(const ::testing::TestParamInfo<GameVisit>& info)
{
    return info.param.name;
}

bool menuShown(const GameSession& game, const XDisplay::Picture& picture)
{
    // The white title "krallo" fills about a third of its box; the credits page, which shows
    // the title too, has white text where the menu has none.
    return game.brightIn(picture, -0.6f, 0.52f, 0.6f, 0.68f, 240) > 0.15 &&
           game.brightIn(picture, -0.8f, -0.48f, 0.8f, -0.32f, 220) < 0.002;
}

bool waitForMenu(GameSession& game)
{
    return game.pointAt(0.95f, -0.95f) &&
           game.waitForPicture([&](const XDisplay::Picture& p) { return menuShown(game, p); });
}

void closeAndExpectZero(GameSession& game)
{
    // Read before the close request, so that scores saved during the visit don't count as a
    // change.
    const std::string scores = scoreFileContents(game);
    game.requestClose();
    EXPECT_EQ(game.waitForExit(30s), 0);
    EXPECT_EQ(scoreFileContents(game), scores) << "closing changed the high-score file";
}

void OneVisit::makeVisit()
{
    GameSession game(GameSession::Build::native);
    ASSERT_TRUE(game.ready()) << "the game's window did not appear";
    ASSERT_TRUE(waitForMenu(game)) << "the title menu does not show";
    GetParam().visit(game);
    // A failed ASSERT in the visit returns only from the visit's own function, so the failure has
    // to be checked here.
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_TRUE(waitForMenu(game)) << "the visit does not end on the title menu";
    closeAndExpectZero(game);
}
