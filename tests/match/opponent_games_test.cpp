#include <array>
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
using Line = std::array<Cell, 3>;

// Columns, rows, the rising and the falling diagonal: the order in which the opponent looks.
const std::array<Line, 8> lines = {{
    {{{0, 0}, {0, 1}, {0, 2}}},
    {{{1, 0}, {1, 1}, {1, 2}}},
    {{{2, 0}, {2, 1}, {2, 2}}},
    {{{0, 0}, {1, 0}, {2, 0}}},
    {{{0, 1}, {1, 1}, {2, 1}}},
    {{{0, 2}, {1, 2}, {2, 2}}},
    {{{0, 0}, {1, 1}, {2, 2}}},
    {{{2, 0}, {1, 1}, {0, 2}}},
}};

int countOf(const Board& board, const Line& line, std::int32_t mark)
{
    int count = 0;
    for (const Cell& cell : line) {
        count += board.cell(cell.column, cell.row) == mark ? 1 : 0;
    }
    return count;
}

// The empty cell of the first line where `mark` has two cells and the third is empty, if any.
bool firstOpenPair(const Board& board, std::int32_t mark, Cell& empty)
{
    for (const Line& line : lines) {
        if (countOf(board, line, mark) == 2 && countOf(board, line, 0) == 1) {
            for (const Cell& cell : line) {
                if (board.cell(cell.column, cell.row) == 0) {
                    empty = cell;
                    return true;
                }
            }
        }
    }
    return false;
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

// Where the random tries land with these draws, else the first empty cell of the fixed list,
// and how many numbers the tries take.
Cell randomOrListedCell(const Board& before, const Draws& draws, std::size_t& taken)
{
    taken = 0;
    for (int attempt = 0; attempt < 10; ++attempt) {
        const Cell tried{static_cast<int>(draws.at(draws.taken + taken) % 3),
                         static_cast<int>(draws.at(draws.taken + taken + 1) % 3)};
        taken += 2;
        if (before.cell(tried.column, tried.row) == 0) {
            return tried;
        }
    }
    const Cell listed[] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {0, 1}, {1, 0}, {2, 1}, {1, 2}};
    for (const Cell& cell : listed) {
        if (before.cell(cell.column, cell.row) == 0) {
            return cell;
        }
    }
    return {-1, -1};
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

    Cell wanted{};
    const char* rule = nullptr;
    if (firstOpenPair(before, 2, wanted)) {
        rule = "complete its own line";
        if (after.winner() != 2) {
            return testing::AssertionFailure() << "did not win" << describe(before) << "became"
                                               << describe(after);
        }
    } else if (firstOpenPair(before, 1, wanted)) {
        rule = "block the player";
    } else if (before.cell(1, 1) == 0) {
        rule = "take the centre";
        wanted = {1, 1};
    }
    std::size_t taken = 0;
    if (rule == nullptr) {
        rule = "follow the draws";
        wanted = randomOrListedCell(before, draws, taken);
    }
    if (placed[0].column != wanted.column || placed[0].row != wanted.row) {
        return testing::AssertionFailure() << "should " << rule << " at (" << wanted.column << ", "
                                           << wanted.row << ")" << describe(before) << "became"
                                           << describe(after);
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
