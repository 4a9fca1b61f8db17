#pragma once

#include <cstdint>

#include "match/board.h"

// One match: games on the same board, one after the other, with the score, the number of the
// current game and the game clock. The player moves first and the computer answers at once. A
// game the player wins or that ends blocked scores and is followed by a shorter one; a game the
// computer wins, or whose time runs out, ends the match. From game 10 on the board turns half a
// turn while the clock runs down.
class Match {
public:
    Match() = default;
    virtual ~Match() = default;

    // Back to the start of a match, keeping the last board on show and the clock reading.
    void reset();
    // Starts game 1 on an empty board with the clock running from now.
    void newMatch();
    void nextGame();
    // Advances the clock by the time since the last reading, unless paused.
    void update();
    void pause();
    void resume();
    // The player's mark on (column, row) and the computer's answer. True when the game is over;
    // a cell already taken changes nothing and gives false.
    bool play(int column, int row);

    bool playerWon() const { return board.winner() == Board::playerMark; }
    bool computerWon() const { return board.winner() == Board::computerMark; }

    std::uint32_t score() const { return totalScore; }
    std::uint32_t gameNumber() const { return currentGame; }
    // 1 for games 1 to 9, 2 for games 10 to 19, and so on.
    std::uint32_t level() const { return currentGame / 10 + 1; }
    std::uint32_t remainingSeconds() const;
    // Radians the board is turned; positive is counter-clockwise.
    float angle() const { return turnAngle; }
    bool isTimedOut() const { return timedOut; }
    std::int32_t cell(int column, int row) const { return board.cell(column, row); }

private:
    static constexpr std::uint32_t firstLimit = 13500;

    std::uint32_t totalScore = 0;
    std::uint32_t currentGame = 0;
    // Milliseconds of the current game so far, pauses excluded, and the time it allows.
    std::uint32_t elapsed = 0;
    std::uint32_t limit = firstLimit;
    // The tick count at which elapsed was last brought up to date.
    std::uint32_t lastTick = 0;
    bool paused = false;
    bool timedOut = false;
    float turnAngle = 0.0f;
    Board board;
};
