#pragma once

#include "match/board.h"
#include "match/board_placement.h"

class Director;
class Match;

// The marks of the match's board, copied for one drawing.
Board::Cells cellsOf(const Match& match);

// The board picture as one translucent quad in the current colour, then every mark as a quad
// of the marks picture, the player's white and the computer's red, all turned by `angle` about
// the board's centre on the vertices themselves. Leaves blending off, the colour opaque white
// and the marks picture bound.
void drawBoard(Director& director, const BoardPlacement& placement, float angle,
               const Board::Cells& cells);
