// Walks the real game through every screen and keeps a picture of each for the README:
// title, credits, the match, a won game's banner, the turned board of game 10, the quit
// question, the lost overlay, the name entry and the high-score list. To reach game 10 it
// plays nine games well, reading the board from the window. tools/readme-screenshots.sh
// runs it and copies the pictures into docs/screenshots/.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screenshots/compressed_png.h"
#include "support/game_session.h"

using namespace std::chrono_literals;

namespace {

// A cell holds 0 (empty), 1 (the player's white mark) or 2 (the computer's red mark);
// indexed [column][row], column left to right, row bottom to top.
using Cells = std::array<std::array<int, 3>, 3>;

constexpr float boardX = -0.3f;
constexpr float aspect = 1.33f;
constexpr float cellSize = 0.2664f;

float cellCentre(int index)
{
    return static_cast<float>(index) * cellSize - 0.4f + cellSize / 2.0f;
}

bool isRed(const XDisplay::Picture& picture, int x, int y)
{
    return picture.channel(x, y, 0) > 170 && picture.channel(x, y, 1) < 110 && picture.channel(x, y, 2) < 110;
}

bool isWhite(const XDisplay::Picture& picture, int x, int y)
{
    return picture.channel(x, y, 0) > 215 && picture.channel(x, y, 1) > 215 && picture.channel(x, y, 2) > 215;
}

// The marks on the unturned board, from the share of white and red pixels around each cell's
// middle (a nought's ring and a cross's arms both reach into that box).
Cells readBoard(const GameSession& game, const XDisplay::Picture& picture)
{
    Cells cells{};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const float reach = 0.1f;
            const int left = game.pixelX(boardX + cellCentre(column) - reach);
            const int right = game.pixelX(boardX + cellCentre(column) + reach);
            const int top = game.pixelY((cellCentre(row) + reach) * aspect);
            const int bottom = game.pixelY((cellCentre(row) - reach) * aspect);
            int white = 0;
            int red = 0;
            int all = 0;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    ++all;
                    white += isWhite(picture, x, y) ? 1 : 0;
                    red += isRed(picture, x, y) ? 1 : 0;
                }
            }
            if (red * 25 > all) {
                cells[column][row] = 2;
            } else if (white * 25 > all) {
                cells[column][row] = 1;
            }
        }
    }
    return cells;
}

int count(const Cells& cells, int mark)
{
    int n = 0;
    for (const auto& column : cells) {
        n += static_cast<int>(std::count(column.begin(), column.end(), mark));
    }
    return n;
}

int winner(const Cells& c)
{
    const int lines[8][3][2] = {
        {{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}, {{2, 0}, {2, 1}, {2, 2}},
        {{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 2}, {1, 2}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}}, {{2, 0}, {1, 1}, {0, 2}},
    };
    for (const auto& line : lines) {
        const int first = c[line[0][0]][line[0][1]];
        if (first != 0 && first == c[line[1][0]][line[1][1]] && first == c[line[2][0]][line[2][1]]) {
            return first;
        }
    }
    return 0;
}

// The first cell, in the computer's order (columns, rows, the rising and the falling
// diagonal), that completes a line of two `mark`s; {-1, -1} when there is none.
std::pair<int, int> completingCell(const Cells& c, int mark)
{
    const int lines[8][3][2] = {
        {{0, 0}, {0, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}, {{2, 0}, {2, 1}, {2, 2}},
        {{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}, {2, 1}}, {{0, 2}, {1, 2}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}}, {{2, 0}, {1, 1}, {0, 2}},
    };
    for (const auto& line : lines) {
        int marks = 0;
        std::pair<int, int> empty{-1, -1};
        for (const auto& cell : line) {
            const int v = c[cell[0]][cell[1]];
            marks += v == mark ? 1 : 0;
            if (v == 0 && empty.first < 0) {
                empty = {cell[0], cell[1]};
            }
        }
        if (marks == 2 && empty.first >= 0) {
            return empty;
        }
    }
    return {-1, -1};
}

// The computer's possible answers: its own line, else a block, else the centre, else any
// empty cell (where its random tries and its list of preferences may land).
std::vector<std::pair<int, int>> computerAnswers(const Cells& cells)
{
    for (const int mark : {2, 1}) {
        const auto cell = completingCell(cells, mark);
        if (cell.first >= 0) {
            return {cell};
        }
    }
    if (cells[1][1] == 0) {
        return {{1, 1}};
    }
    std::vector<std::pair<int, int>> empty;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (cells[column][row] == 0) {
                empty.push_back({column, row});
            }
        }
    }
    return empty;
}

// The value of a position for the player: `worst` 1 won, 0 drawn, -1 lost whatever the
// computer's random tries pick; `expected` the mean over those picks, to choose between moves
// of equal worst case.
struct Value {
    int worst = 0;
    double expected = 0.0;
};

bool better(const Value& a, const Value& b)
{
    return a.worst > b.worst || (a.worst == b.worst && a.expected > b.expected);
}

Value evaluate(Cells& cells, bool playerToMove)
{
    if (const int w = winner(cells)) {
        return {w == 1 ? 1 : -1, w == 1 ? 1.0 : -1.0};
    }
    if (playerToMove) {
        Value best{-2, -2.0};
        bool any = false;
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                if (cells[column][row] == 0) {
                    cells[column][row] = 1;
                    const Value next = evaluate(cells, false);
                    cells[column][row] = 0;
                    any = true;
                    if (better(next, best)) {
                        best = next;
                    }
                }
            }
        }
        return any ? best : Value{};
    }
    const auto answers = computerAnswers(cells);
    if (answers.empty()) {
        return {};
    }
    Value result{2, 0.0};
    for (const auto& [column, row] : answers) {
        cells[column][row] = 2;
        const Value next = evaluate(cells, true);
        cells[column][row] = 0;
        result.worst = std::min(result.worst, next.worst);
        result.expected += next.expected / static_cast<double>(answers.size());
    }
    return result;
}

std::pair<int, int> bestMove(Cells cells)
{
    std::pair<int, int> best{-1, -1};
    Value bestValue{-2, -2.0};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (cells[column][row] != 0) {
                continue;
            }
            cells[column][row] = 1;
            const Value value = evaluate(cells, false);
            cells[column][row] = 0;
            if (better(value, bestValue)) {
                bestValue = value;
                best = {column, row};
            }
        }
    }
    return best;
}

class ReadmeScreenshots : public ::testing::Test {
protected:
    // Keeps what the window shows as screenshots/readme/NAME.png in the build tree.
    void keep(const std::string& name)
    {
        const std::filesystem::path folder = std::filesystem::path(KRALLO_BINARY_DIR) / "screenshots" / "readme";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(writeCompressedPng((folder / (name + ".png")).string(), game.capture())) << name;
    }

    bool clickCell(int column, int row)
    {
        return game.clickAt(boardX + cellCentre(column), cellCentre(row) * aspect);
    }

    // Plays one unturned game to its end without losing; true when the player won it. With a
    // name, keeps a picture of the board after the first answer.
    std::optional<bool> playGame(const std::string& firstAnswerPicture)
    {
        for (int move = 0; move < 5; ++move) {
            const Cells before = readBoard(game, game.capture());
            if (count(before, 1) != move) {
                ADD_FAILURE() << "the board shows " << count(before, 1) << " marks of the player before move "
                              << move + 1;
                return std::nullopt;
            }
            const auto [column, row] = bestMove(before);
            Cells after = before;
            after[column][row] = 1;
            const bool wins = winner(after) == 1;
            if (!clickCell(column, row)) {
                return std::nullopt;
            }
            EXPECT_TRUE(game.pointAt(0.95f, 0.95f));
            // The answer shows, or the game ended and the board is empty again for the next.
            Cells shown{};
            const bool answered = game.waitForPicture([&](const XDisplay::Picture& picture) {
                shown = readBoard(game, picture);
                return count(shown, 1) == 0 || (count(shown, 1) == move + 1 && count(shown, 2) == move + 1);
            });
            if (!answered) {
                ADD_FAILURE() << "no answer to move " << move + 1;
                return std::nullopt;
            }
            if (count(shown, 1) == 0) {
                return wins;
            }
            if (move == 0 && !firstAnswerPicture.empty()) {
                keep(firstAnswerPicture);
            }
            if (winner(shown) == 2) {
                ADD_FAILURE() << "the computer won";
                return std::nullopt;
            }
        }
        ADD_FAILURE() << "the game does not end";
        return std::nullopt;
    }

    GameSession game{GameSession::Build::native};
};

TEST_F(ReadmeScreenshots, EveryScreen)
{
    ASSERT_TRUE(game.ready());
    // The credits' last line stands where the title menu shows nothing.
    const auto creditsShown = [&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.8f, -0.66f, 0.8f, -0.58f, 230) > 0.05;
    };
    const auto titleShown = [&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.6f, 0.55f, 0.6f, 0.68f, 230) > 0.1 && !creditsShown(picture);
    };
    // The match screen's "play" button, blinking red and blue.
    const auto playButtonShown = [&](const XDisplay::Picture& picture) {
        int lit = 0;
        for (int y = game.pixelY(-0.46f); y < game.pixelY(-0.66f); ++y) {
            for (int x = game.pixelX(0.4f); x < game.pixelX(0.9f); ++x) {
                lit += std::max({picture.channel(x, y, 0), picture.channel(x, y, 1), picture.channel(x, y, 2)}) > 200;
            }
        }
        return lit > 300;
    };
    ASSERT_TRUE(game.pointAt(0.6f, -0.6f));
    ASSERT_TRUE(game.waitForPicture(titleShown));
    keep("title");

    ASSERT_TRUE(game.clickAt(0.0f, -0.05f));  // "credits"
    ASSERT_TRUE(game.pointAt(0.6f, -0.9f));
    ASSERT_TRUE(game.waitForPicture(creditsShown));
    keep("credits");
    ASSERT_TRUE(game.key("Escape"));
    ASSERT_TRUE(game.waitForPicture(titleShown));

    ASSERT_TRUE(game.clickAt(0.0f, 0.19f));  // "play"
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));
    ASSERT_TRUE(game.waitForPicture(playButtonShown));
    ASSERT_TRUE(game.clickAt(0.65f, -0.56f));  // "play" on the match screen
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));

    bool wonShown = false;
    for (int number = 1; number <= 9; ++number) {
        SCOPED_TRACE("game " + std::to_string(number));
        const std::optional<bool> won = playGame(number == 1 ? "match" : "");
        ASSERT_TRUE(won.has_value());
        if (*won && !wonShown) {
            keep("won");  // the banner shows for a second over the next game
            wonShown = true;
        }
    }
    EXPECT_TRUE(wonShown) << "no game of nine was won: no picture of the winner's banner";

    // Game 10: the board turns while the clock runs.
    const auto unturnedBar = [&](const XDisplay::Picture& picture) {
        // The bar between the first and second column, where it stands unturned.
        return game.brightIn(picture, boardX - 0.14f, -0.3f, boardX - 0.12f, 0.3f, 120);
    };
    // Unturned the bar fills the strip; turned by a twelfth of a turn or more, little of it does.
    double bar = 0.0;
    ASSERT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        bar = unturnedBar(picture);
        return bar < 0.15;
    })) << "the board does not turn: " << bar << " of the unturned bar's strip is bright";
    keep("turned");

    ASSERT_TRUE(game.clickAt(0.65f, -0.74f));  // "Cancel": the quit question
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));
    ASSERT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.3f, 0.08f, 0.3f, 0.18f, 240) > 0.03;
    })) << "no quit question";
    keep("quit-question");
    ASSERT_TRUE(game.clickAt(0.15f, 0.0f));  // its "Cancel": play on
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));

    // The clock runs out: "You lost..." in red beside the board.
    ASSERT_TRUE(game.waitForPicture(
        [&](const XDisplay::Picture& picture) {
            int red = 0;
            for (int y = game.pixelY(0.2f); y < game.pixelY(0.0f); ++y) {
                for (int x = game.pixelX(0.1f); x < game.pixelX(0.3f); ++x) {
                    red += isRed(picture, x, y) ? 1 : 0;
                }
            }
            return red > 50;
        },
        30s))
        << "no lost overlay";
    keep("lost");

    ASSERT_TRUE(game.clickAt(0.65f, 0.0f));
    ASSERT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.5f, 0.5f, 0.5f, 0.8f, 100) > 0.05;
    })) << "no name entry";
    ASSERT_TRUE(game.key("k r a l l o"));
    ASSERT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        return game.brightIn(picture, -0.5f, 0.0f, 0.0f, 0.3f, 240) > 0.05;
    })) << "the name does not show";
    keep("name-entry");
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.clickAt(0.65f, 0.0f));  // "click to return"
    ASSERT_TRUE(game.pointAt(0.95f, 0.95f));
    ASSERT_TRUE(game.clickAt(0.65f, -0.74f));  // "Cancel": the menu
    ASSERT_TRUE(game.waitForPicture(titleShown));
    ASSERT_TRUE(game.clickAt(0.0f, 0.07f));  // "highscores"
    ASSERT_TRUE(game.pointAt(0.95f, -0.95f));
    ASSERT_TRUE(game.waitForPicture([&](const XDisplay::Picture& picture) {
        // The first row's name starts left of where the title stands, and the menu is gone.
        return game.brightIn(picture, -0.86f, 0.6f, -0.7f, 0.72f, 200) > 0.008 &&
               game.brightIn(picture, -0.4f, 0.1f, 0.4f, 0.25f, 90) < 0.005;
    })) << "no high-score list";
    keep("highscores");

    game.requestClose();
    EXPECT_EQ(game.waitForExit(30s), 0);
}

}  // namespace
