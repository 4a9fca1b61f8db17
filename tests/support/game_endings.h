#pragma once

#include <cstdint>
#include <vector>

#include "match/board_placement.h"
#include "match/match.h"

// The four ways a game that is not lost on time can end.
enum class Ending { PlayerLine, BlockedByPlayer, BlockedByComputer, ComputerLine };
const char* nameOf(Ending ending);

std::int32_t marksOf(const Match& match, std::int32_t mark);
// How a call of play that returned true ended the game, from the computer's marks before it.
Ending endingOf(const Match& after, std::int32_t computerMarksBefore);

// Player moves that end the current game as wanted, searched depth first on copies of the
// match; empty when there are none. The moves play out the same on the match itself only when
// the computer's random draws are scripted to repeat one value (ScriptedDraws{n}), since the
// copies share the draws.
std::vector<BoardCell> movesEnding(const Match& match, Ending wanted);
