/*
 * Converts between drawn boards and cells; both ways flip the rows, since the top line is row 2.
 */
#include "support/board_text.h"

#include <string_view>

Board::Cells cellsOf(const BoardPicture& picture)
{
    Board::Cells cells{};
    for (int line = 0; line < 3; ++line) {
        int column = 0;
        for (const char symbol : std::string_view(picture[static_cast<std::size_t>(line)])) {
            if (symbol == ' ') {
                continue;
            }
            cells.at(column, 2 - line) = symbol == 'P'   ? Board::playerMark
                                         : symbol == 'C' ? Board::computerMark
                                                         : Board::empty;
            ++column;
        }
    }
    return cells;
}

std::string describe(const Board& board)
{
    std::string text = "\n";
    for (int row = 2; row >= 0; --row) {
        for (int column = 0; column < 3; ++column) {
            // The cell's value is the index, so the marks must be 0 to 2 in this order.
            text += ".PC"[board.cell(column, row)];
        }
        text += '\n';
    }
    return text;
}
