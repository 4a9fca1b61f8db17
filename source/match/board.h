#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>

// The 3 x 3 grid of one game: the marks, the player's move, the two questions that end a game
// (a completed line, a board where no line can be completed any more) and the computer's move.
// Cells are indexed (column, row), column 0 to 2 from left to right, row 0 to 2 from bottom to
// top; a cell holds 0 when empty, 1 for the player's mark, 2 for the computer's.
class Board {
public:
    // The nine marks as three columns of three cells, bottom to top: cell (column, row) is
    // element 3 x column + row.
    struct Cells {
        std::array<std::int32_t, 9> marks{};

        std::int32_t& at(int column, int row) { return marks[indexOf(column, row)]; }
        std::int32_t at(int column, int row) const { return marks[indexOf(column, row)]; }
        bool operator==(const Cells&) const = default;

        // Every index into the board goes through here.
        static std::size_t indexOf(int column, int row)
        {
            assert(0 <= column && column < 3 && 0 <= row && row < 3);
            return static_cast<std::size_t>(3 * column + row);
        }
    };

    static constexpr std::int32_t empty = 0;
    static constexpr std::int32_t playerMark = 1;
    static constexpr std::int32_t computerMark = 2;

    // Seeds the computer's random draws from the calendar time (see random_draw.h).
    Board();
    // A board that starts with the given marks, for setting up positions.
    explicit Board(const Cells& marks);
    virtual ~Board() = default;

    void clear();
    // False, and nothing changes, when the cell already holds a mark of either side.
    bool placePlayerMark(int column, int row);
    std::int32_t cell(int column, int row) const { return cells.at(column, row); }
    // 1 or 2 for the side owning the first complete line in the fixed line order, else 0.
    std::int32_t winner() const;
    // True once every line holds marks of both sides, so that nobody can complete one.
    bool isBlocked() const;
    // Places one computer mark on an empty cell by the opponent's rules; false on a full board.
    bool computerMove();

private:
    struct Position {
        int column;
        int row;
    };
    using Line = std::array<Position, 3>;

    // Columns 0 to 2, rows 0 to 2, the rising and then the falling diagonal. Every rule walks
    // the lines in this order, so it decides between lines that qualify alike.
    static const std::array<Line, 8> lines;

    // A player's mark counts 1 and a computer's 10, so 2 and 20 are lines one mark short.
    std::int32_t weight(const Line& line) const;
    bool fillFirstLineOfWeight(std::int32_t lineWeight);
    bool placeComputerMark(Position position);

    Cells cells{};
};
