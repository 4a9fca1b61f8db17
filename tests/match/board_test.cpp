#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/board.h"
#include "support/board_text.h"
#include "support/scripted_draws.h"

namespace {

constexpr int noMove = -1;

// The cells the move changed, as (column, row); a correct move changes exactly one from 0 to 2.
struct Change {
    int column;
    int row;
    std::int32_t before;
    std::int32_t after;
};

std::vector<Change> changes(const Board& before, const Board& after)
{
    std::vector<Change> found;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (before.cell(column, row) != after.cell(column, row)) {
                found.push_back({column, row, before.cell(column, row), after.cell(column, row)});
            }
        }
    }
    return found;
}

void expectComputerMoveAt(const Board& before, int column, int row)
{
    Board after = before;
    const bool moved = after.computerMove();
    const std::vector<Change> changed = changes(before, after);
    if (column == noMove) {
        EXPECT_FALSE(moved);
        EXPECT_TRUE(changed.empty()) << describe(after);
        return;
    }
    EXPECT_TRUE(moved);
    ASSERT_EQ(changed.size(), 1u) << describe(after);
    EXPECT_EQ(changed[0].column, column) << describe(after);
    EXPECT_EQ(changed[0].row, row) << describe(after);
    EXPECT_EQ(changed[0].before, 0);
    EXPECT_EQ(changed[0].after, 2);
}

struct RulesCase {
    const char* name;
    BoardPicture picture;
    std::int32_t winner;
    bool blocked;
    int moveColumn;  // noMove when the computer finds no empty cell
    int moveRow;
    // Numbers taken for the random tries: none when an earlier rule decides, 20 when all ten
    // tries miss (every draw here lands on the taken centre).
    std::size_t draws = 0;
};

const RulesCase rulesCases[] = {
    {"empty board: the computer takes the centre",
     {". . .", ". . .", ". . ."}, 0, false, 1, 1},
    {"player column 1 wins; the computer completes column 0",
     {". P .", "C P .", "C P ."}, 1, false, 0, 2},
    {"computer falling diagonal wins past weights 12 and 21; it completes column 2",
     {"C P C", "P C .", "P P C"}, 2, false, 2, 1},
    {"two player marks and a computer mark are no line",
     {"C . .", "P . .", "P . ."}, 0, false, 1, 1},
    {"two computer marks and a player mark are no line",
     {"P . .", "C . .", "C . ."}, 0, false, 1, 1},
    {"of two complete columns the first decides (computer)",
     {"C . P", "C . P", "C . P"}, 2, false, 1, 1},
    {"of two complete columns the first decides (player)",
     {"P . C", "P . C", "P . C"}, 1, false, 1, 1},
    {"of two complete rows the lower decides (player)",
     {"C C C", ". . .", "P P P"}, 1, false, 1, 1},
    {"of two complete rows the lower decides (computer)",
     {"P P P", ". . .", "C C C"}, 2, false, 1, 1},
    {"winning row 0 comes before blocking row 2",
     {"P P .", ". . .", "C C ."}, 0, false, 2, 0},
    {"blocks column 0",
     {". . .", "P C .", "P . ."}, 0, false, 0, 2},
    {"blocks column 0 before column 2 and row 0",
     {". . .", "P C P", "P . P"}, 0, false, 0, 2},
    {"blocks column 2 before row 1",
     {". C .", "P . P", "C . P"}, 0, false, 2, 2},
    {"wins column 2 before row 1",
     {". P .", "C . C", "P . C"}, 0, false, 2, 2},
    {"wins row 0 before the rising diagonal",
     {"P P C", ". . .", "C C ."}, 0, false, 2, 0},
    {"wins the falling diagonal",
     {". . P", ". C .", "P . C"}, 0, false, 0, 2},
    {"blocks the rising diagonal before the falling one",
     {"P C P", ". P .", ". C ."}, 0, false, 0, 0},
    {"only the falling diagonal lacks a computer mark: not blocked; the computer blocks it",
     {"P C P", "P . C", "C P P"}, 0, false, 1, 1},
    {"takes the centre when nothing is threatened",
     {". . .", ". . .", "P . ."}, 0, false, 1, 1},
    {"every line holds both marks with one cell empty: blocked",
     {"P C P", "P C C", "C P ."}, 0, true, 2, 0, 20},
    {"full board without a line: blocked, and no move is left",
     {"P C P", "P C C", "C P P"}, 0, true, noMove, noMove, 20},
};

}  // namespace

TEST(MatchBoard, RulesTable)
{
    ScriptedDraws draws{1};
    for (const RulesCase& row : rulesCases) {
        SCOPED_TRACE(row.name);
        const Board board(cellsOf(row.picture));
        EXPECT_EQ(board.winner(), row.winner);
        EXPECT_EQ(board.isBlocked(), row.blocked);
        draws.script({1});
        expectComputerMoveAt(board, row.moveColumn, row.moveRow);
        EXPECT_EQ(draws.taken(), row.draws);
    }
}

TEST(MatchBoard, CellsAreIndexedByColumnThenRowFromTheBottomLeft)
{
    const Board board(cellsOf({"C . .", ". . .", "P . P"}));
    EXPECT_EQ(board.cell(0, 0), 1);
    EXPECT_EQ(board.cell(2, 0), 1);
    EXPECT_EQ(board.cell(0, 2), 2);
    EXPECT_EQ(board.cell(2, 2), 0);
}

TEST(MatchBoard, PlayerMarkGoesOnlyOnEmptyCellsAndClearEmptiesTheBoard)
{
    Board board;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(board.cell(column, row), 0);
        }
    }
    EXPECT_EQ(board.winner(), 0);
    EXPECT_FALSE(board.isBlocked());

    EXPECT_TRUE(board.placePlayerMark(2, 1));
    EXPECT_EQ(board.cell(2, 1), 1);
    EXPECT_TRUE(board.computerMove());
    ASSERT_EQ(board.cell(1, 1), 2);

    const Board before = board;
    EXPECT_FALSE(board.placePlayerMark(2, 1));
    EXPECT_FALSE(board.placePlayerMark(1, 1));
    EXPECT_TRUE(changes(before, board).empty()) << describe(board);

    board.clear();
    EXPECT_TRUE(changes(Board(), board).empty()) << describe(board);
}


namespace {

// The draws of `misses` tries on the centre, then one try on (column, row).
std::vector<std::uint32_t> centreTriesThen(int misses, int column, int row)
{
    std::vector<std::uint32_t> draws(2 * static_cast<std::size_t>(misses), 1);
    draws.push_back(static_cast<std::uint32_t>(column));
    draws.push_back(static_cast<std::uint32_t>(row));
    return draws;
}

struct RandomTryCase {
    const char* name;
    std::vector<std::uint32_t> draws;
    int column;
    int row;
    std::size_t taken;
};

// With only the player's centre on the board no rule before the random tries applies.
const RandomTryCase randomTryCases[] = {
    {"the first draw is the column, the second the row", {0, 2}, 0, 2, 2},
    {"each draw is reduced modulo 3", {5, 7}, 2, 1, 2},
    {"draws from the top of the unsigned range", {4294967295u, 4294967294u}, 0, 2, 2},
    {"a try on the taken centre is spent", {1, 1, 4, 1, 2, 0}, 2, 0, 6},
    {"the tenth try still counts", centreTriesThen(9, 2, 1), 2, 1, 20},
    {"after ten missed tries the fixed list decides", centreTriesThen(10, 2, 1), 0, 0, 20},
};

}  // namespace

TEST(MatchBoard, RandomTriesDrawColumnThenRowTenTimesAtMost)
{
    ScriptedDraws draws{1};
    for (const RandomTryCase& row : randomTryCases) {
        SCOPED_TRACE(row.name);
        Board board;
        board.placePlayerMark(1, 1);
        draws.script(row.draws);
        expectComputerMoveAt(board, row.column, row.row);
        EXPECT_EQ(draws.taken(), row.taken);
    }
}

namespace {

struct FallbackCase {
    BoardPicture picture;
    int column;
    int row;
};

// Boards where no line is one mark short and the centre is taken, with two or three empty
// cells, so that the first of them in the fixed list is taken when every random try misses.
// Some hold a finished line; the opponent does not look for those.
const FallbackCase fallbackCases[] = {
    {{"C P .", "P P C", ". C P"}, 0, 0},  // bottom-left before top-right
    {{". P .", "C C P", "P C ."}, 2, 2},  // top-right before bottom-right and top-left
    {{". P C", "C P P", "P C ."}, 2, 0},  // bottom-right before top-left
    {{". P C", ". C P", "P C P"}, 0, 2},  // top-left before the left edge
    {{"C C P", ". P C", "P . C"}, 0, 1},  // the left edge before the bottom edge
    {{"C P P", "P C .", "P . C"}, 1, 0},  // the bottom edge before the right edge
    {{"C . P", "P C .", "P P C"}, 2, 1},  // the right edge before the top edge
};

}  // namespace

TEST(MatchBoard, FixedListDecidesWhenTenRandomTriesMiss)
{
    ScriptedDraws draws{1};
    for (const FallbackCase& row : fallbackCases) {
        SCOPED_TRACE(std::string(row.picture[0]) + " / " + row.picture[1] + " / " + row.picture[2]);
        const Board board(cellsOf(row.picture));
        // An empty cell that the fixed list would not take.
        int otherColumn = 0;
        int otherRow = 0;
        for (int column = 0; column < 3; ++column) {
            for (int cellRow = 0; cellRow < 3; ++cellRow) {
                if (board.cell(column, cellRow) == Board::empty &&
                    (column != row.column || cellRow != row.row)) {
                    otherColumn = column;
                    otherRow = cellRow;
                }
            }
        }
        ASSERT_EQ(board.cell(otherColumn, otherRow), Board::empty);

        draws.script({1});
        expectComputerMoveAt(board, row.column, row.row);
        draws.script(centreTriesThen(9, otherColumn, otherRow));
        expectComputerMoveAt(board, otherColumn, otherRow);
        draws.script(centreTriesThen(10, otherColumn, otherRow));
        expectComputerMoveAt(board, row.column, row.row);
    }
}
