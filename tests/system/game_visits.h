#pragma once

#include <ostream>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "support/game_session.h"

// A visit of the real game: it starts on the title menu, checks what it checks with
// GoogleTest's assertions and ends back on the menu, so that one run of the program can make
// many visits in a row.
struct GameVisit {
    const char* name;
    void (*visit)(GameSession& game);
};

void PrintTo(const GameVisit& visit, std::ostream* out);
std::string visitName(const ::testing::TestParamInfo<GameVisit>& info);

// The visits of each test file, in the order the tour makes them.
std::span<const GameVisit> titleMenuVisits();
std::span<const GameVisit> menuPageVisits();
std::span<const GameVisit> wholeGameVisits();

// Whether the picture shows the title menu, with the pointer kept off its title and its
// credit line.
bool menuShown(const GameSession& game, const XDisplay::Picture& picture);
// Moves the pointer into the bottom right corner and waits for the title menu.
bool waitForMenu(GameSession& game);
// Asks the game to close, expects it to end with 0 and the high-score file to be as it was.
void closeAndExpectZero(GameSession& game);

// Each visit of a file in a Linux program of its own, closed once the visit is back on the menu.
class OneVisit : public ::testing::TestWithParam<GameVisit> {
protected:
    void makeVisit();
};
