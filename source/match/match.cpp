#include "match/match.h"

#include <algorithm>

#include "shell/tick_count.h"

namespace {

// Every game after the first allows 300 ms less than 13500 ms per game number, down to 2500 ms.
// The arithmetic is signed and wide enough that no game number can overflow it.
std::uint32_t limitForGame(std::uint32_t game)
{
    const std::int64_t limit = 13500 - 300 * static_cast<std::int64_t>(game);
    return static_cast<std::uint32_t>(std::max<std::int64_t>(limit, 2500));
}

constexpr double halfTurn = 3.14159;

}  // namespace

void Match::reset()
{
    totalScore = 0;
    currentGame = 1;
    elapsed = 0;
    limit = firstLimit;
    paused = false;
    timedOut = false;
    turnAngle = 0.0f;
}

void Match::newMatch()
{
    lastTick = tickCount();
    reset();
    board.clear();
}

void Match::nextGame()
{
    ++currentGame;
    limit = limitForGame(currentGame);
    turnAngle = 0.0f;
    elapsed = 0;
    paused = false;
    timedOut = false;
    board.clear();
    lastTick = tickCount();
}

void Match::update()
{
    if (paused) {
        return;
    }
    // Unsigned differences stay right when the tick count wraps.
    const std::uint32_t now = tickCount();
    elapsed += now - lastTick;
    lastTick = now;

    if (level() >= 2) {
        // Half a turn over the whole game, clockwise in odd games.
        const double turned = halfTurn * static_cast<double>(elapsed) / static_cast<double>(limit);
        turnAngle = static_cast<float>(currentGame % 2 == 1 ? -turned : turned);
    }
    if (elapsed >= limit) {
        timedOut = true;
    }
}

void Match::pause()
{
    paused = true;
}

void Match::resume()
{
    paused = false;
    lastTick = tickCount();
}

bool Match::play(int column, int row)
{
    const bool placed = board.placePlayerMark(column, row);
    if (board.winner() != Board::empty) {
        totalScore += currentGame * currentGame;
        return true;
    }
    if (board.isBlocked()) {
        totalScore += currentGame;
        return true;
    }
    if (!placed) {
        return false;
    }
    // A board that is neither won nor blocked has an empty cell, so the computer always moves.
    board.computerMove();
    if (board.winner() != Board::empty) {
        return true;
    }
    if (board.isBlocked()) {
        totalScore += currentGame;
        return true;
    }
    return false;
}

std::uint32_t Match::remainingSeconds() const
{
    return elapsed < limit ? (limit - elapsed) / 1000 : 0;
}
