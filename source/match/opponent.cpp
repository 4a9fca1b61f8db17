#include "match/board.h"

#include "match/random_draw.h"

namespace {

constexpr int randomTries = 10;

}  // namespace

bool Board::placeComputerMark(Position position)
{
    std::int32_t& mark = cells.at(position.column, position.row);
    if (mark != empty) {
        return false;
    }
    mark = computerMark;
    return true;
}

// Puts a computer mark on the open cell of the first line, in the fixed order, of this weight.
// The lines come in the order of the rules (columns, rows, rising diagonal, falling diagonal),
// and the cells of each line in the order the rules search them.
bool Board::fillFirstLineOfWeight(std::int32_t lineWeight)
{
    for (const Line& line : lines) {
        if (weight(line) != lineWeight) {
            continue;
        }
        for (const Position& position : line) {
            if (placeComputerMark(position)) {
                return true;
            }
        }
    }
    return false;
}

// The opponent looks at the current board only: its own line before the player's threat, then
// the centre, a few random cells and at last a fixed list of cells.
bool Board::computerMove()
{
    if (fillFirstLineOfWeight(20)) {
        return true;
    }
    if (fillFirstLineOfWeight(2)) {
        return true;
    }
    if (placeComputerMark({1, 1})) {
        return true;
    }
    for (int attempt = 0; attempt < randomTries; ++attempt) {
        // Two statements, so that the column is always drawn before the row.
        const int column = static_cast<int>(randomDraw() % 3);
        const int row = static_cast<int>(randomDraw() % 3);
        if (placeComputerMark({column, row})) {
            return true;
        }
    }
    // Corners first (bottom-left, top-right, bottom-right, top-left), then the edge middles
    // (left, bottom, right, top). The centre is missing: it was taken above if it was free.
    constexpr std::array<Position, 8> preferred = {{
        {0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 1}, {1, 0}, {2, 1}, {1, 2},
    }};
    for (const Position& position : preferred) {
        if (placeComputerMark(position)) {
            return true;
        }
    }
    return false;
}
