#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "match/board.h"
#include "support/board_text.h"
#include "support/scripted_draws.h"

namespace {

struct Cell {
    int column;
    int row;
};

bool operator==(const Cell& a, const Cell& b)
{
    return a.column == b.column && a.row == b.row;
}

// The empty cells where a mark of `mark` would complete a line of three: what "one mark short"
// means, asked of the board's own test for a won line rather than of a second list of the lines.
// The order in which the opponent looks at the lines is the board tests' (board_test.cpp).
std::vector<Cell> completingCells(const Board& board, std::int32_t mark)
{
    std::vector<Cell> cells;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (board.cell(column, row) != Board::empty) {
                continue;
            }
            Board::Cells marks;
            for (int c = 0; c < 3; ++c) {
                for (int r = 0; r < 3; ++r) {
                    marks.at(c, r) = board.cell(c, r);
                }
            }
            marks.at(column, row) = mark;
            if (Board(marks).winner() == mark) {
                cells.push_back({column, row});
            }
        }
    }
    return cells;
}

bool isCorner(const Cell& cell)
{
    return cell.column != 1 && cell.row != 1;
}

std::vector<Cell> emptyCells(const Board& board)
{
    std::vector<Cell> cells;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (board.cell(column, row) == 0) {
                cells.push_back({column, row});
            }
        }
    }
    return cells;
}

// The numbers the computer draws, in a cycle, and how many it has taken so far.
struct Draws {
    const std::vector<std::uint32_t>& script;
    std::size_t taken;

    std::uint32_t at(std::size_t index) const { return script[index % script.size()]; }
};

// Where the random tries land with these draws, else the cells the fixed list may give: it
// holds the corners before the edge middles (the board tests check its order), so an empty
// corner when there is one. And how many numbers the tries take.
std::vector<Cell> randomOrListedCells(const Board& before, const Draws& draws, std::size_t& taken)
{
    taken = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Cell tried{static_cast<int>(draws.at(draws.taken + taken) % 3),
                         static_cast<int>(draws.at(draws.taken + taken + 1) % 3)};
        taken += 2;
        if (before.cell(tried.column, tried.row) == 0) {
            return {tried};
        }
    }
    std::vector<Cell> corners;
    std::vector<Cell> edges;
    for (const Cell& cell : emptyCells(before)) {
        if (isCorner(cell)) {
            corners.push_back(cell);
        } else if (!(cell == Cell{1, 1})) {
            edges.push_back(cell);
        }
    }
    return corners.empty() ? edges : corners;
}

// The computer's answer to `before`, as it should be: one new mark of its own on an empty cell,
// its first open line completed if it has one, else the player's first open line blocked, else
// the centre if free, else where the draws lead; only the random tries take numbers.
testing::AssertionResult isRightAnswer(const Board& before, const Board& after, const Draws& draws,
                                       std::size_t takenAfter)
{
    std::vector<Cell> placed;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const std::int32_t was = before.cell(column, row);
            const std::int32_t is = after.cell(column, row);
            if (was != is) {
                if (was != 0 || is != 2) {
                    return testing::AssertionFailure()
                           << "a mark other than a new computer mark changed" << describe(before)
                           << "became" << describe(after);
                }
                placed.push_back({column, row});
            }
        }
    }
    if (placed.size() != 1) {
        return testing::AssertionFailure() << placed.size() << " marks placed" << describe(before)
                                           << "became" << describe(after);
    }

    std::vector<Cell> wanted = completingCells(before, 2);
    const char* rule = "complete its own line";
    std::size_t taken = 0;
    if (!wanted.empty()) {
        if (after.winner() != 2) {
            return testing::AssertionFailure() << "did not win" << describe(before) << "became"
                                               << describe(after);
        }
    } else if (wanted = completingCells(before, 1); !wanted.empty()) {
        rule = "block the player";
    } else if (before.cell(1, 1) == 0) {
        rule = "take the centre";
        wanted = {{1, 1}};
    } else {
        rule = "follow the draws";
        wanted = randomOrListedCells(before, draws, taken);
    }
    if (std::find(wanted.begin(), wanted.end(), placed[0]) == wanted.end()) {
        auto failure = testing::AssertionFailure();
        failure << "should " << rule << " at one of";
        for (const Cell& cell : wanted) {
            failure << " (" << cell.column << ", " << cell.row << ")";
        }
        return failure << describe(before) << "became" << describe(after);
    }
    if (takenAfter != draws.taken + taken) {
        return testing::AssertionFailure() << "took " << takenAfter - draws.taken
                                           << " random numbers instead of " << taken
                                           << describe(before);
    }
    return testing::AssertionSuccess();
}

}  // namespace

TEST(MatchOpponentGames, AnswersEveryMoveOfManyRandomGamesByItsRules)
{
    // Draws of every size, many of them repeated so that tries miss, in a cycle that no game
    // lines up with.
    std::mt19937 chance(7u);
    std::vector<std::uint32_t> script;
    for (int i = 0; i < 997; ++i) {
        script.push_back(i % 3 == 0 ? 1u : static_cast<std::uint32_t>(chance()));
    }
    ScriptedDraws scripted(script);
    Board board;
    std::mt19937 player(7u);
    int playerWins = 0;
    int computerWins = 0;
    int draws = 0;

    for (int game = 0; game < 20000; ++game) {
        board.clear();
        bool over = false;
        while (!over) {
            const std::vector<Cell> free = emptyCells(board);
            ASSERT_FALSE(free.empty()) << "game " << game << ": full board neither won nor blocked"
                                       << describe(board);
            std::uniform_int_distribution<std::size_t> pick(0, free.size() - 1);
            const Cell choice = free[pick(player)];
            ASSERT_TRUE(board.placePlayerMark(choice.column, choice.row));
            if (board.winner() == 1) {
                ++playerWins;
                break;
            }
            if (board.isBlocked()) {
                ++draws;
                break;
            }

            const Board before = board;
            const Draws drawsBefore{script, scripted.taken()};
            ASSERT_TRUE(board.computerMove()) << "game " << game << describe(before);
            ASSERT_TRUE(isRightAnswer(before, board, drawsBefore, scripted.taken())) << "game " << game;
            if (board.winner() == 2) {
                ++computerWins;
                over = true;
            } else if (board.isBlocked()) {
                ++draws;
                over = true;
            }
        }
    }
    // A random player meets every kind of end many times over twenty thousand games.
    EXPECT_GT(playerWins, 0);
    EXPECT_GT(computerWins, 0);
    EXPECT_GT(draws, 0);
    EXPECT_EQ(playerWins + computerWins + draws, 20000);
}
