#pragma once

#include <optional>

#include "resources/screen_space.h"

// Where the board stands on the match screen and how its cells meet the screen. In board units
// the board is the square from -0.4 to 0.4 on both axes; it is turned about its centre, then
// stretched vertically by `aspect` so that it stays square in the 800 x 600 window, and moved to
// (boardX, boardY). Drawing and the mouse share these numbers, so a click plays the cell drawn
// under the pointer.
struct BoardPlacement {
    static constexpr float halfSize = 0.4f;
    // The three cells end at 0.3992, just short of the board's edge.
    static constexpr float cellSize = 0.2664f;

    float boardX = -0.3f;
    float boardY = 0.0f;
    float aspect = 1.33f;
};

struct BoardCell {
    int column = 0;
    int row = 0;

    bool operator==(const BoardCell&) const = default;
};

// The sine and cosine of the board's angle, taken once per use in single precision.
struct BoardTurn {
    float sine = 0.0f;
    float cosine = 1.0f;
};

BoardTurn turnBy(float angle);

// A point in board units on the screen. A positive angle turns counter-clockwise.
ScreenPoint placeOnScreen(const BoardPlacement& placement, BoardTurn turn, float x, float y);
// The screen point back in board units: the inverse of placeOnScreen.
ScreenPoint boardPointAt(const BoardPlacement& placement, BoardTurn turn, ScreenPoint point);
// The cell of a point in board units; nothing on the board's border or outside it.
std::optional<BoardCell> cellAtBoardPoint(ScreenPoint boardPoint);
// The cell under a screen point with the board turned by `angle`.
std::optional<BoardCell> cellUnder(const BoardPlacement& placement, float angle, ScreenPoint point);
