#pragma once

#include <array>
#include <string>

#include "match/board.h"

// A board written as it looks on screen: the top row first, each row left to right, with 'P' for
// the player's mark, 'C' for the computer's and '.' for an empty cell, e.g. "P . C".
using BoardPicture = std::array<const char*, 3>;

Board::Cells cellsOf(const BoardPicture& picture);
// The board in the same letters without spaces, a line a row, after a line break of its own:
// for failure messages.
std::string describe(const Board& board);
