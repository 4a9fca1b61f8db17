#include "match/board.h"

#include <ctime>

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

Board::Board() : Board(Cells{})
{
}

Board::Board(const Cells& marks)
    : cells(marks), generator(static_cast<std::minstd_rand::result_type>(std::time(nullptr)))
{
}

void Board::clear()
{
    cells = Cells{};
}

bool Board::placePlayerMark(int column, int row)
{
    if (cells[column][row] != empty) {
        return false;
    }
    cells[column][row] = playerMark;
    return true;
}

std::int32_t Board::weight(const Line& line) const
{
    std::int32_t sum = 0;
    for (const Position& position : line) {
        const std::int32_t mark = cells[position.column][position.row];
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
            const std::int32_t mark = cells[position.column][position.row];
            hasPlayer = hasPlayer || mark == playerMark;
            hasComputer = hasComputer || mark == computerMark;
        }
        if (!hasPlayer || !hasComputer) {
            return false;
        }
    }
    return true;
}
