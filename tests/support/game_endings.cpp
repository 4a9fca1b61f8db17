/*
 * Finds player moves that bring a game to a chosen ending. movesEnding starts the recursive
 * findMoves, which plays each free cell on a copy and asks endingOf how a finished game ended.
 */
#include "support/game_endings.h"

namespace {

// moves holds the path so far; on failure it is left as it was on entry.
bool findMoves(const Match& match, Ending wanted, std::vector<BoardCell>& moves)
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (match.cell(column, row) != Board::empty) {
                continue;
            }
            Match trial = match;
            // Counted before play, which may add the computer's answer.
            const std::int32_t computerMarks = marksOf(trial, Board::computerMark);
            moves.push_back({column, row});
            if (trial.play(column, row)) {
                // A game that ended otherwise is a dead end: the move is taken back and the next
                // cell tried.
                if (endingOf(trial, computerMarks) == wanted) {
                    return true;
                }
            } else if (findMoves(trial, wanted, moves)) {
                return true;
            }
            moves.pop_back();
        }
    }
    return false;
}

}  // namespace

const char* nameOf(Ending ending)
{
    switch (ending) {
    case Ending::PlayerLine: return "the player completes a line";
    case Ending::BlockedByPlayer: return "the player's mark blocks the board";
    case Ending::BlockedByComputer: return "the computer's mark blocks the board";
    case Ending::ComputerLine: return "the computer completes a line";
    }
    return "";
}

std::int32_t marksOf(const Match& match, std::int32_t mark)
{
    std::int32_t count = 0;
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            count += match.cell(column, row) == mark ? 1 : 0;
        }
    }
    return count;
}

Ending endingOf(const Match& after, std::int32_t computerMarksBefore)
{
    if (after.playerWon()) {
        return Ending::PlayerLine;
    }
    if (after.computerWon()) {
        return Ending::ComputerLine;
    }
    // If the computer had 3 marks before the call, 3 now means the player's mark was the last, and
    // 4 means the computer's was.
    return marksOf(after, Board::computerMark) == computerMarksBefore ? Ending::BlockedByPlayer
                                                                      : Ending::BlockedByComputer;
}

std::vector<BoardCell> movesEnding(const Match& match, Ending wanted)
{
    std::vector<BoardCell> moves;
    findMoves(match, wanted, moves);
    return moves;
}
