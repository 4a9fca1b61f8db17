/*
 * Checks a match's clock, board angle, score and marks by moving a hand-driven tick count and
 * reading the match after each step. A match learns of passing time when update() reads the clock,
 * so most steps go through advance(), which does both; a bare clock.advance() models time the
 * match has not looked at yet. Tests begin with newMatch() or startGame(), and nextGame() restarts
 * the timing. Scoring tests play real moves through endGame(), which searches for a move list
 * leading to the wanted ending and then checks that the match reached it.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/match.h"
#include "support/driven_clock.h"
#include "support/game_endings.h"
#include "support/scripted_draws.h"

namespace {

// Every test drives the tick count by hand. The computer's random tries always draw (0, 0), so
// moves searched on copies of a match play out the same on the match.
class MatchTest : public testing::Test {
protected:
    // Lets `milliseconds` pass and has the match read the clock.
    void advance(Match& match, std::uint32_t milliseconds)
    {
        // The tick must move before update(), which would otherwise read the old time and leave
        // the checks one step behind.
        clock.advance(milliseconds);
        match.update();
    }

    // Starts a match and moves on to `game` as if every earlier game had been won at once.
    static void startGame(Match& match, std::uint32_t game)
    {
        // Takes no time on the driven clock, so the wanted game starts with its full limit. Games
        // skipped this way add no points: a win in game 5 reached like this leaves a score of
        // exactly 25.
        match.newMatch();
        while (match.gameNumber() < game) {
            match.nextGame();
        }
    }

    // The clock runs out exactly when `limit` milliseconds more have passed.
    void expectTimeoutAfter(Match& match, std::uint32_t limit)
    {
        // `limit` is what is left of the game, not its full length, and must be at least 1 because
        // the subtraction is unsigned. One millisecond before the end the whole seconds left are
        // already 0, so remainingSeconds() cannot stand in for isTimedOut().
        advance(match, limit - 1);
        EXPECT_FALSE(match.isTimedOut()) << "timed out before " << limit << " ms";
        EXPECT_EQ(match.remainingSeconds(), 0u);
        advance(match, 1);
        EXPECT_TRUE(match.isTimedOut()) << "not timed out at " << limit << " ms";
        EXPECT_EQ(match.remainingSeconds(), 0u);
    }

    // A Match is built without being handed either object. The test framework makes a new fixture
    // for each test, so no ticks or draws carry over from one test to the next.
    DrivenClock clock{1000};
    ScriptedDraws draws{0};
};

using MatchClock = MatchTest;
using MatchScoring = MatchTest;

// Compares the marks only; score, game number and clock may differ and the result is still true.
bool sameCells(const Match& a, const Match& b)
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (a.cell(column, row) != b.cell(column, row)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

TEST_F(MatchClock, NewMatchStateBeforeAndAfterReset)
{
    Match match;
    // Before any reset the game number is 0, yet 13 seconds are already shown; reset() is what
    // brings the number to 1.
    EXPECT_EQ(match.score(), 0u);
    EXPECT_EQ(match.gameNumber(), 0u);
    EXPECT_EQ(match.remainingSeconds(), 13u);
    EXPECT_EQ(marksOf(match, 0), 9);

    match.reset();
    EXPECT_EQ(match.score(), 0u);
    EXPECT_EQ(match.gameNumber(), 1u);
    EXPECT_EQ(match.level(), 1u);
    EXPECT_EQ(match.remainingSeconds(), 13u);
    EXPECT_EQ(match.angle(), 0.0f);
    EXPECT_FALSE(match.isTimedOut());
}

namespace {

// `limit` is in milliseconds and `remainingAtStart` in whole seconds, rounded down: 12900 ms reads
// as 12.
struct GameLimit {
    std::uint32_t game;
    std::uint32_t limit;
    std::uint32_t remainingAtStart;
    std::uint32_t level;
};

// From game 2 on the limit is 13500 - 300 x game, but not below 2500: game 36 gives 2700, while
// game 37 would give 2400 and gets 2500. Game 1 has the full 13500. The level is game / 10 + 1 in
// whole numbers, so it changes at 10, 20 and 30, and game 100 is level 11.
const GameLimit gameLimits[] = {
    {1, 13500, 13, 1},  {2, 12900, 12, 1}, {3, 12600, 12, 1}, {9, 10800, 10, 1},
    {10, 10500, 10, 2}, {20, 7500, 7, 3},  {30, 4500, 4, 4},  {36, 2700, 2, 4},
    {37, 2500, 2, 4},   {45, 2500, 2, 5},  {46, 2500, 2, 5},  {100, 2500, 2, 11},
};

}  // namespace

TEST_F(MatchClock, EachGameAllowsItsTimeAndTimesOutWhenElapsedReachesTheLimit)
{
    for (const GameLimit& row : gameLimits) {
        SCOPED_TRACE("game " + std::to_string(row.game));
        Match match;
        startGame(match, row.game);
        EXPECT_EQ(match.gameNumber(), row.game);
        EXPECT_EQ(match.level(), row.level);
        EXPECT_EQ(match.remainingSeconds(), row.remainingAtStart);
        expectTimeoutAfter(match, row.limit);
    }
}

TEST_F(MatchClock, LimitStaysAtItsFloorHoweverHighTheGameNumber)
{
    // From about game 7158300 on, 13500 - 300 x game no longer fits a signed 32-bit integer.
    Match match;
    // 300 x 7200000 is 2160000000, past the signed maximum of 2147483647. A wrapped subtraction
    // would come out as a large positive limit and slip past a floor test, so the game must still
    // end at 2500 ms.
    startGame(match, 7200000);
    EXPECT_EQ(match.remainingSeconds(), 2u);
    expectTimeoutAfter(match, 2500);
    match.nextGame();
    expectTimeoutAfter(match, 2500);
}

TEST_F(MatchClock, RemainingSecondsRoundDownAndStopAtZero)
{
    Match match;
    match.newMatch();
    // `elapsed` counts from the start of the game, so the loop advances by the difference from the
    // reading before. At 500 ms exactly 13000 are left and show 13; one millisecond later 12999
    // show 12.
    const struct {
        std::uint32_t elapsed;
        std::uint32_t remaining;
        bool timedOut;
    } readings[] = {
        {0, 13, false},     {500, 13, false},    {501, 12, false},
        {12500, 1, false},  {12501, 0, false},   {13499, 0, false},
        {13500, 0, true},   {14000, 0, true},
    };
    std::uint32_t elapsed = 0;
    for (const auto& reading : readings) {
        SCOPED_TRACE("elapsed " + std::to_string(reading.elapsed));
        advance(match, reading.elapsed - elapsed);
        elapsed = reading.elapsed;
        EXPECT_EQ(match.remainingSeconds(), reading.remaining);
        EXPECT_EQ(match.isTimedOut(), reading.timedOut);
    }
}

TEST_F(MatchClock, ClockCoversTheWholeGameAcrossMoves)
{
    Match match;
    match.newMatch();
    advance(match, 6000);
    EXPECT_FALSE(match.play(0, 0));
    advance(match, 3000);
    EXPECT_FALSE(match.play(2, 2));
    // The two moves came after 6000 and 9000 ms. If a move restarted the clock, far more than the
    // remaining 4500 ms would be needed.
    expectTimeoutAfter(match, 13500 - 9000);
}

TEST_F(MatchClock, NextGameRestartsTheClockFromNow)
{
    Match match;
    match.newMatch();
    advance(match, 13600);
    ASSERT_TRUE(match.isTimedOut());
    match.pause();

    clock.advance(3000);  // time between the games is not counted
    match.nextGame();
    EXPECT_FALSE(match.isTimedOut());
    EXPECT_EQ(match.remainingSeconds(), 12u);
    expectTimeoutAfter(match, 12900);  // runs although the last game ended paused
}

TEST_F(MatchClock, PausedTimeIsNotCounted)
{
    Match match;
    startGame(match, 10);
    // A quarter of game 10's 10500 ms, so the board stands at a quarter of 3.14159 and 7875 ms are
    // left, shown as 7.
    advance(match, 2625);
    const float quarterTurn = match.angle();
    EXPECT_FLOAT_EQ(quarterTurn, 0.7853975f);
    EXPECT_EQ(match.remainingSeconds(), 7u);

    match.pause();
    advance(match, 60000);
    EXPECT_EQ(match.angle(), quarterTurn);
    EXPECT_EQ(match.remainingSeconds(), 7u);
    EXPECT_FALSE(match.isTimedOut());

    // No update() comes between this and resume(), so resume() has to leave out paused time that
    // the match has not read yet.
    clock.advance(5000);
    match.resume();
    advance(match, 0);
    EXPECT_EQ(match.angle(), quarterTurn);
    expectTimeoutAfter(match, 10500 - 2625);
}

TEST_F(MatchClock, BoardTurnsHalfATurnPerGameFromGameTen)
{
    const struct {
        std::uint32_t game;
        std::uint32_t limit;
        float half;  // the angle halfway through the game
        float full;  // and when the time is up
    } turns[] = {
        {1, 13500, 0.0f, 0.0f},
        {9, 10800, 0.0f, 0.0f},
        {10, 10500, 1.570795f, 3.14159f},
        {11, 10200, -1.570795f, -3.14159f},
        {20, 7500, 1.570795f, 3.14159f},
        {37, 2500, -1.570795f, -3.14159f},
    };
    for (const auto& row : turns) {
        SCOPED_TRACE("game " + std::to_string(row.game));
        Match match;
        startGame(match, row.game);
        // Each limit in the table divides evenly by 4, so two quarters and a half add up to
        // exactly the limit and the last step lands on the timeout. Even games turn one way and
        // odd ones the other; before game 10 the angle stays 0.
        advance(match, row.limit / 4);
        const float quarter = match.angle();
        advance(match, row.limit / 4);
        EXPECT_FLOAT_EQ(match.angle(), row.half);
        EXPECT_FLOAT_EQ(quarter, row.half / 2);
        advance(match, row.limit / 2);
        EXPECT_FLOAT_EQ(match.angle(), row.full);
        EXPECT_TRUE(match.isTimedOut());

        match.nextGame();
        EXPECT_EQ(match.angle(), 0.0f);
    }
}

TEST_F(MatchClock, SurvivesTheTickCountWrappingMidGame)
{
    Match match;
    // Starts 1000 ticks before the count returns to 0, so 1500 ms later it reads 500. Elapsed time
    // has to come from an unsigned difference, which still gives 1500 and leaves 12000.
    clock.set(0xFFFFFFFFu - 999u);
    match.newMatch();
    advance(match, 1500);
    ASSERT_LT(clock.now(), 1000u);
    EXPECT_EQ(match.remainingSeconds(), 12u);
    EXPECT_FALSE(match.isTimedOut());
    expectTimeoutAfter(match, 12000);

    clock.set(0xFFFFFFFFu - 99u);
    startGame(match, 10);
    advance(match, 5250);
    EXPECT_FLOAT_EQ(match.angle(), 1.570795f);

    // The count wraps while the game is paused.
    clock.set(0xFFFFFFFFu - 99u);
    // Game 11 allows 10200 ms. 50 are played before the pause, the wrap falls inside the 1000
    // paused ones, and then 10100 + 49 + 1 bring the played time to exactly 10200.
    match.nextGame();
    advance(match, 50);
    match.pause();
    clock.advance(1000);
    match.resume();
    advance(match, 10100);
    EXPECT_FALSE(match.isTimedOut());
    advance(match, 49);
    EXPECT_FALSE(match.isTimedOut());
    advance(match, 1);
    EXPECT_TRUE(match.isTimedOut());
}

TEST_F(MatchClock, ResetKeepsTheMarksAndNewMatchClearsThem)
{
    Match match;
    startGame(match, 20);
    EXPECT_FALSE(match.play(0, 0));
    advance(match, 4000);
    ASSERT_NE(match.angle(), 0.0f);
    // A copy taken before reset(), so that the marks can be compared with what they were.
    const Match played = match;

    match.reset();
    EXPECT_TRUE(sameCells(match, played));
    EXPECT_EQ(match.cell(0, 0), 1);
    EXPECT_EQ(marksOf(match, 2), 1);
    EXPECT_EQ(match.gameNumber(), 1u);
    EXPECT_EQ(match.level(), 1u);
    EXPECT_EQ(match.remainingSeconds(), 13u);
    EXPECT_EQ(match.angle(), 0.0f);

    clock.advance(5000);  // before the match starts: not counted
    match.newMatch();
    EXPECT_EQ(marksOf(match, 0), 9);
    expectTimeoutAfter(match, 13500);
}

namespace {

void endGame(Match& match, Ending wanted)
{
    SCOPED_TRACE(nameOf(wanted));
    const std::vector<BoardCell> moves = movesEnding(match, wanted);
    ASSERT_FALSE(moves.empty());
    std::int32_t computerMarks = 0;
    for (std::size_t index = 0; index < moves.size(); ++index) {
        // Read before each move, so after the loop it holds the count from before the last one.
        // Together with the final board it tells whether the computer still answered that move,
        // which separates the two kinds of blocked ending.
        computerMarks = marksOf(match, Board::computerMark);
        // play() returns true just for the move that ends the game. A failed ASSERT leaves
        // endGame() but not the calling test, whose later checks still run.
        ASSERT_EQ(match.play(moves[index].column, moves[index].row), index + 1 == moves.size());
    }
    ASSERT_EQ(endingOf(match, computerMarks), wanted);
}

}  // namespace

TEST_F(MatchScoring, WinsScoreTheGameNumberSquaredAndDrawsTheGameNumber)
{
    Match match;
    match.newMatch();
    // The wins of games 1, 2 and 3 add 1, 4 and 9, giving 14; the draw in game 4 adds 4, and the
    // loss in game 5 adds nothing.
    endGame(match, Ending::PlayerLine);
    EXPECT_EQ(match.score(), 1u);
    match.nextGame();
    endGame(match, Ending::PlayerLine);
    EXPECT_EQ(match.score(), 5u);
    match.nextGame();
    endGame(match, Ending::PlayerLine);
    EXPECT_EQ(match.score(), 14u);
    match.nextGame();
    endGame(match, Ending::BlockedByComputer);
    EXPECT_FALSE(match.playerWon());
    EXPECT_FALSE(match.computerWon());
    EXPECT_EQ(match.score(), 18u);
    match.nextGame();
    endGame(match, Ending::ComputerLine);
    EXPECT_TRUE(match.computerWon());
    EXPECT_FALSE(match.playerWon());
    EXPECT_EQ(match.score(), 18u);
    EXPECT_EQ(match.gameNumber(), 5u);
}

TEST_F(MatchScoring, EveryEndingOfGameFive)
{
    const struct {
        Ending ending;
        std::uint32_t points;
    } endings[] = {
        {Ending::PlayerLine, 25},
        {Ending::BlockedByPlayer, 5},
        {Ending::BlockedByComputer, 5},
        {Ending::ComputerLine, 0},
    };
    for (const auto& row : endings) {
        SCOPED_TRACE(nameOf(row.ending));
        Match match;
        startGame(match, 5);
        endGame(match, row.ending);
        EXPECT_EQ(match.score(), row.points);
        EXPECT_EQ(match.playerWon(), row.ending == Ending::PlayerLine);
        EXPECT_EQ(match.computerWon(), row.ending == Ending::ComputerLine);
    }
}

TEST_F(MatchScoring, TimeRunningOutScoresNothing)
{
    Match match;
    match.newMatch();
    endGame(match, Ending::PlayerLine);
    match.nextGame();
    EXPECT_FALSE(match.play(1, 1));
    expectTimeoutAfter(match, 12900);
    EXPECT_EQ(match.score(), 1u);
}

TEST_F(MatchScoring, ClickOnAnOccupiedCellChangesNothing)
{
    Match match;
    match.newMatch();
    EXPECT_FALSE(match.play(0, 0));
    ASSERT_EQ(match.cell(1, 1), 2);  // the computer's answer takes the centre
    // play() also returns false for an ordinary move that leaves the game open, so the return
    // value alone does not show that a click was ignored; the copy does.
    const Match before = match;

    EXPECT_FALSE(match.play(0, 0));
    EXPECT_FALSE(match.play(1, 1));
    EXPECT_TRUE(sameCells(match, before));
    EXPECT_EQ(marksOf(match, 2), 1);
    EXPECT_EQ(match.score(), 0u);
}
