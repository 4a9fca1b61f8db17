#include "match/board_placement.h"

#include <cmath>

namespace {

// The index of the cell along one axis, from the distance to the board's lower or left edge.
// The middle cell ends one cell short of the far edge (0.8 - 0.2664), not at two cells
// (0.5328), so the last 0.0008 of the drawn middle cell plays the outer one.
int cellIndex(float fromEdge)
{
    constexpr float firstEdge = BoardPlacement::cellSize;
    constexpr float secondEdge = 0.5336f;
    if (fromEdge < firstEdge) {
        return 0;
    }
    if (fromEdge < secondEdge) {
        return 1;
    }
    return 2;
}

}  // namespace

BoardTurn turnBy(float angle)
{
    return {std::sin(angle), std::cos(angle)};
}

ScreenPoint placeOnScreen(const BoardPlacement& placement, BoardTurn turn, float x, float y)
{
    return {turn.cosine * x - turn.sine * y + placement.boardX,
            (turn.sine * x + turn.cosine * y) * placement.aspect + placement.boardY};
}

ScreenPoint boardPointAt(const BoardPlacement& placement, BoardTurn turn, ScreenPoint point)
{
    const float u = point.x - placement.boardX;
    const float v = (point.y - placement.boardY) / placement.aspect;
    return {turn.cosine * u + turn.sine * v, -turn.sine * u + turn.cosine * v};
}

std::optional<BoardCell> cellAtBoardPoint(ScreenPoint boardPoint)
{
    constexpr float half = BoardPlacement::halfSize;
    if (!(-half < boardPoint.x && boardPoint.x < half && -half < boardPoint.y &&
          boardPoint.y < half)) {
        return std::nullopt;
    }
    return BoardCell{cellIndex(boardPoint.x + half), cellIndex(boardPoint.y + half)};
}

std::optional<BoardCell> cellUnder(const BoardPlacement& placement, float angle, ScreenPoint point)
{
    return cellAtBoardPoint(boardPointAt(placement, turnBy(angle), point));
}
