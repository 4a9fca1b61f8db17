/*
 * Places the player's mark and decides whether a game has ended, working from one grid of nine
 * cells and one table of eight lines. winner() reduces each line to a weight, while isBlocked()
 * looks for marks of both sides in it. Neither stores its result, so both answer for the grid as
 * it stands at the call.
 */
#include "match/board.h"

#include <ctime>

#include "match/random_draw.h"

const std::array<Board::Line, 8> Board::lines = {{
    {{{0, 0}, {0, 1}, {0, 2}}},
    {{{1, 0}, {1, 1}, {1, 2}}},
    {{{2, 0}, {2, 1}, {2, 2}}},
    {{{0, 0}, {1, 0}, {2, 0}}},
    {{{0, 1}, {1, 1}, {2, 1}}},
    {{{0, 2}, {1, 2}, {2, 2}}},
    {{{0, 0}, {1, 1}, {2, 2}}},
    {{{2, 0}, {1, 1}, {0, 2}}},
}};

Board::Board()
{
    // One board lives for the whole run, so the draws are seeded once.
    seedRandomDraws(static_cast<std::uint32_t>(std::time(nullptr)));
}

Board::Board(const Cells& marks) : cells(marks)
{
}

void Board::clear()
{
    cells = Cells{};
}

bool Board::placePlayerMark(int column, int row)
{
    if (cells.at(column, row) != empty) {
        return false;
    }
    cells.at(column, row) = playerMark;
    return true;
}

// The units count the player's marks and the tens the computer's: two of the player's and one of
// the computer's give 12. Only three alike reach 3 or 30.
std::int32_t Board::weight(const Line& line) const
{
    std::int32_t sum = 0;
    for (const Position& position : line) {
        const std::int32_t mark = cells.at(position.column, position.row);
        sum += mark == playerMark ? 1 : mark == computerMark ? 10 : 0;
    }
    return sum;
}

std::int32_t Board::winner() const
{
    for (const Line& line : lines) {
        const std::int32_t lineWeight = weight(line);
        if (lineWeight == 3) {
            return playerMark;
        }
        if (lineWeight == 30) {
            return computerMark;
        }
    }
    return empty;
}

bool Board::isBlocked() const
{
    for (const Line& line : lines) {
        bool hasPlayer = false;
        bool hasComputer = false;
        for (const Position& position : line) {
            const std::int32_t mark = cells.at(position.column, position.row);
            hasPlayer = hasPlayer || mark == playerMark;
            hasComputer = hasComputer || mark == computerMark;
        }
        // One line without marks of both sides settles it. A completed line is such a line, so a
        // won board never counts as blocked.
        if (!hasPlayer || !hasComputer) {
            return false;
        }
    }
    return true;
}
