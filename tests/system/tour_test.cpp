// Every visit of the program tests made one after the other in a single run of the real game,
// on Linux and as krallo.exe under Wine, whose runs take turns: each screen is entered again
// after other screens have been used, and the run ends with a close.

#include <gtest/gtest.h>

#include "game_visits.h"

namespace {

class Tour : public ::testing::TestWithParam<GameSession::Build> {};

TEST_P(Tour, EveryVisitInOneRunThenACloseEndsItWithZero)
{
    GameSession game(GetParam());
    ASSERT_TRUE(game.ready()) << "the game's window did not appear";
    for (const auto visits : {titleMenuVisits(), menuPageVisits(), wholeGameVisits()}) {
        for (const GameVisit& visit : visits) {
            SCOPED_TRACE(visit.name);
            ASSERT_TRUE(waitForMenu(game)) << "not on the title menu";
            visit.visit(game);
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    ASSERT_TRUE(waitForMenu(game)) << "the last visit does not end on the title menu";
    closeAndExpectZero(game);
}

INSTANTIATE_TEST_SUITE_P(Builds, Tour, ::testing::ValuesIn(gameBuilds()), gameBuildName);

}  // namespace
