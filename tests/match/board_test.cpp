#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/board.h"

namespace {

constexpr int noMove = -1;

// A board drawn as it looks on screen: the top row first, each row left to right, with 'P' for
// the player's mark, 'C' for the computer's and '.' for an empty cell, e.g. "P . C".
using Picture = std::array<const char*, 3>;

Board::Cells cellsOf(const Picture& picture)
{
    Board::Cells cells{};
    for (int line = 0; line < 3; ++line) {
        const std::string text = picture[line];
        int column = 0;
        for (const char symbol : text) {
            if (symbol == ' ') {
                continue;
            }
            cells[column][2 - line] = symbol == 'P' ? 1 : symbol == 'C' ? 2 : 0;
            ++column;
        }
    }
    return cells;
}

std::string describe(const Board& board)
{
    std::string text;
    for (int row = 2; row >= 0; --row) {
        for (int column = 0; column < 3; ++column) {
            text += ".PC"[board.cell(column, row)];
        }
        text += '\n';
    }
    return text;
}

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
    Picture picture;
    std::int32_t winner;
    bool blocked;
    int moveColumn;  // noMove when the computer finds no empty cell
    int moveRow;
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
     {"P C P", "P C C", "C P ."}, 0, true, 2, 0},
    {"full board without a line: blocked, and no move is left",
     {"P C P", "P C C", "C P P"}, 0, true, noMove, noMove},
};

}  // namespace

TEST(MatchBoard, RulesTable)
{
    for (const RulesCase& row : rulesCases) {
        SCOPED_TRACE(row.name);
        const Board board(cellsOf(row.picture));
        EXPECT_EQ(board.winner(), row.winner);
        EXPECT_EQ(board.isBlocked(), row.blocked);
        expectComputerMoveAt(board, row.moveColumn, row.moveRow);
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

using CellAt = std::array<int, 2>;

// The board's random tries draw from std::minstd_rand: column first, then row, each modulo 3.
// This replays the same draws for a given seed.
class DrawSequence {
public:
    explicit DrawSequence(std::uint32_t seed) : generator(seed) {}

    CellAt next()
    {
        const int column = static_cast<int>(generator() % 3);
        const int row = static_cast<int>(generator() % 3);
        return {column, row};
    }

private:
    std::minstd_rand generator;
};

}  // namespace

TEST(MatchBoard, RandomTriesDrawColumnThenRowAndTheSequenceRunsOn)
{
    // With only the player's centre on the board no rule before the random tries applies.
    for (const std::uint32_t seed : {1u, 2u, 42u, 12345u, 4000000000u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Board board;
        board.seedRandom(seed);
        DrawSequence draws(seed);
        for (int game = 0; game < 5; ++game) {
            SCOPED_TRACE("game " + std::to_string(game));
            board.clear();
            board.placePlayerMark(1, 1);
            const Board before = board;

            CellAt expected = {0, 0};  // the first cell of the fixed list
            for (int attempt = 0; attempt < 10; ++attempt) {
                const CellAt drawn = draws.next();
                if (drawn != CellAt{1, 1}) {
                    expected = drawn;
                    break;
                }
            }
            expectComputerMoveAt(before, expected[0], expected[1]);
            ASSERT_TRUE(board.computerMove());
            ASSERT_EQ(board.cell(expected[0], expected[1]), 2);
        }
    }
}

namespace {

struct FallbackCase {
    Picture picture;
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

// The first seed whose draws first land on an empty cell at try `attempt` (from 1), and on a
// cell other than `avoided`.
std::uint32_t seedFirstHitting(const Board::Cells& cells, int attempt, const CellAt& avoided,
                               CellAt& hit)
{
    for (std::uint32_t seed = 1;; ++seed) {
        DrawSequence draws(seed);
        for (int tries = 1; tries <= attempt; ++tries) {
            const CellAt drawn = draws.next();
            if (cells[drawn[0]][drawn[1]] == 0) {
                if (tries == attempt && drawn != avoided) {
                    hit = drawn;
                    return seed;
                }
                break;
            }
        }
    }
}

}  // namespace

TEST(MatchBoard, FixedListDecidesWhenTenRandomTriesMiss)
{
    for (const FallbackCase& row : fallbackCases) {
        const Board::Cells cells = cellsOf(row.picture);
        const CellAt listed = {row.column, row.row};
        // With the first seed only an eleventh try would reach an empty cell (not the listed
        // one); with the second the tenth try reaches one.
        CellAt eleventh{};
        CellAt tenth{};
        const std::uint32_t lateSeed = seedFirstHitting(cells, 11, listed, eleventh);
        const std::uint32_t lastSeed = seedFirstHitting(cells, 10, listed, tenth);
        SCOPED_TRACE(std::string(row.picture[0]) + " / " + row.picture[1] + " / " + row.picture[2] +
                     ", seeds " + std::to_string(lateSeed) + " and " + std::to_string(lastSeed));

        Board board(cells);
        board.seedRandom(lateSeed);
        expectComputerMoveAt(board, row.column, row.row);
        board.seedRandom(lastSeed);
        expectComputerMoveAt(board, tenth[0], tenth[1]);
    }
}
