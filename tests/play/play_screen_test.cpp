/*
 * Drives the match screen frame by frame with simulated mouse, keys and a clock moved by hand,
 * then checks both the match's state and the pixels read back. Input only takes effect in the next
 * frame, so a click needs one frame for the press and another for the release. The tests begin in
 * the title menu; playScreen must be set, by openPlayScreen or by hand, before match() or mode()
 * is used, and startMatch comes before any move. playAllButLastClick leaves the deciding frame to
 * the test, which can then look at the exact frame in which a game ends.
 */
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match/play_screen.h"
#include "play_fixture.h"
#include "screens/key_codes.h"
#include "screens/name_entry_screen.h"
#include "screens/title_screen.h"
#include "support/allocation_counter.h"

namespace {

// Reads all nine cells afresh on each call, so a count taken before a frame can be compared with
// one taken after it.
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

// The computer's marks show red in the upper half of their cells.
void expectComputerMarksShown(const Match& match, const Pixels& shown)
{
    // A board without computer's marks passes without a single check, so the callers first assert
    // that the computer has won.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            if (match.cell(column, row) == Board::computerMark) {
                SCOPED_TRACE(::testing::Message() << "computer's mark at (" << column << ", " << row << ")");
                // Up and to the right of the middle: the cross picture is white in its upper half
                // only, so a point below the middle would miss it, while the nought shows
                // anywhere.
                const Point upper = cellPixel({column, row}, 0.07f, 0.07f);
                EXPECT_TRUE(isRed(shown.at(upper.x, upper.y)));
            }
        }
    }
}

}  // namespace

TEST_F(PlayTest, ThePlayItemOfTheMenuLeadsHereAndStartsReady)
{
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    EXPECT_EQ(match().score(), 0u);
    EXPECT_EQ(match().gameNumber(), 1u);
    EXPECT_EQ(match().remainingSeconds(), 13u);
    // "Cancel" in the corner goes back to the menu, where nothing of the earlier choice is left.
    click(PlayPixels::cornerButton);
    auto* title = dynamic_cast<TitleScreen*>(director.currentScreen());
    ASSERT_NE(title, nullptr);
    // The pointer is taken off the buttons before the extra frame. That frame gives the menu a
    // chance to act on a choice left over from the first visit, which would replace the title
    // screen.
    window.moveMouse(PlayPixels::nowhere.x, PlayPixels::nowhere.y);
    frame();
    EXPECT_EQ(director.currentScreen(), title);
    EXPECT_FALSE(title->isDone());
    EXPECT_EQ(title->selectedItem(), -1);
}

namespace {

// One input sequence and the state it must end in. `act` starts from the title menu, runs its own
// frames and must leave playScreen set, since the test body reads the mode and the board through
// it.
struct ClickCase {
    const char* what;
    void (*act)(PlayTest&);
    PlayMode mode;
    std::int32_t playerMarks;
};

// GoogleTest finds this by argument-dependent lookup and names a failing case with it instead of
// dumping the struct's bytes.
void PrintTo(const ClickCase& test, std::ostream* out)
{
    *out << test.what;
}

const ClickCase clickCases[] = {
    {"the menu's press, released over \"play\" on the first visit, does nothing",
     [](PlayTest& test) {
         test.press({400, 240});
         // Set by hand because openPlayScreen would also release the button, and this case needs
         // it still held when the match screen runs its first frame.
         test.playScreen = dynamic_cast<PlayScreen*>(test.director.currentScreen());
         test.window.moveMouse(PlayPixels::playButton.x, PlayPixels::playButton.y);
         test.frame();
         test.release();
         test.frame();
     },
     PlayMode::Ready, 0},
    {"a press on \"play\" released beside both buttons does nothing",
     [](PlayTest& test) {
         test.openPlayScreen();
         test.press(PlayPixels::playButton);
         test.window.moveMouse(PlayPixels::nowhere.x, PlayPixels::nowhere.y);
         test.release();
         test.frame();
     },
     PlayMode::Ready, 0},
    {"a press beside the buttons released on \"play\" starts a match",
     [](PlayTest& test) {
         test.openPlayScreen();
         test.press(PlayPixels::nowhere);
         // Where the button comes up decides what is clicked; the press only has to happen in the
         // same mode, here Ready.
         test.window.moveMouse(PlayPixels::playButton.x, PlayPixels::playButton.y);
         test.release();
         test.frame();
     },
     PlayMode::Playing, 0},
    {"a press on one cell released on another plays the cell of the release",
     [](PlayTest& test) {
         test.openPlayScreen();
         test.startMatch();
         test.press(cellPixel({0, 0}));
         const Point other = cellPixel({2, 0});
         test.window.moveMouse(other.x, other.y);
         test.release();
         test.frame();
         // Both cells are checked: the count of one player's mark alone would not tell which of
         // them was played.
         EXPECT_EQ(test.match().cell(0, 0), 0);
         EXPECT_EQ(test.match().cell(2, 0), Board::playerMark);
     },
     PlayMode::Playing, 1},
    {"a press on a cell released after the time ran out plays nothing and does not continue",
     [](PlayTest& test) {
         test.openPlayScreen();
         test.startMatch();
         // One millisecond short of the first game's 13500 ms, so the press is still seen while
         // playing. The next millisecond ends the match with the button held down.
         test.clock.advance(13499);
         test.press(cellPixel({0, 0}));
         // A failed ASSERT leaves only this lambda; the checks in the test body still run
         // afterwards.
         ASSERT_EQ(test.mode(), PlayMode::Playing);
         test.clock.advance(1);
         test.frame();
         ASSERT_EQ(test.mode(), PlayMode::Lost);
         // The release arrives in Lost mode but belongs to a press made in Playing. Counted as a
         // click, it would continue from the lost match and the mode would be Ready.
         test.release();
         test.frame();
     },
     PlayMode::Lost, 0},
    {"a press on the corner \"Cancel\" released on a cell plays that cell",
     [](PlayTest& test) {
         test.openPlayScreen();
         test.startMatch();
         // Released here, this would open the quit question. Moving to a free cell first must
         // leave the mode at Playing and put one mark on the board.
         test.press(PlayPixels::cornerButton);
         const Point cell = cellPixel({1, 1});
         test.window.moveMouse(cell.x, cell.y);
         test.release();
         test.frame();
     },
     PlayMode::Playing, 1},
};

}  // namespace

class ClickTest : public PlayTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, CountsOnlyAPressAndAReleaseInOneMode)
{
    const ClickCase& test = GetParam();
    test.act(*this);
    // Stops before mode() and match() follow a null pointer, which happens when a sequence never
    // reached the match screen.
    ASSERT_NE(playScreen, nullptr);
    EXPECT_EQ(director.currentScreen(), playScreen);
    EXPECT_EQ(mode(), test.mode);
    EXPECT_EQ(marksOf(match(), Board::playerMark), test.playerMarks);
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, ClickTest, ::testing::ValuesIn(clickCases));

TEST_F(PlayTest, TheComputersLineShowsOneMoreFrameAndTheMatchIsLostFromTheNextUpdate)
{
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_NO_FATAL_FAILURE(playAllButLastClick(movesEnding(match(), Ending::ComputerLine)));
    // This frame handles the release of the last move. The computer's answer completes its line in
    // it, yet the mode changes only in the following update, so the finished line is seen once
    // without the overlay.
    const Pixels lastMove = frameShown();
    ASSERT_TRUE(match().computerWon());
    EXPECT_EQ(mode(), PlayMode::Playing);
    EXPECT_EQ(overlayShown(lastMove), Overlay::None) << nameOf(overlayShown(lastMove));
    expectComputerMarksShown(match(), lastMove);

    // No input and no clock change in between: the loss comes from the update alone.
    const Pixels next = frameShown();
    EXPECT_EQ(mode(), PlayMode::Lost);
    EXPECT_EQ(overlayShown(next), Overlay::Lost) << nameOf(overlayShown(next));
    expectComputerMarksShown(match(), next);
    EXPECT_EQ(match().score(), 0u);
}

TEST_F(PlayTest, TheTimeRunningOutShowsTheLostOverlayInTheSameFrame)
{
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    // The first game lasts 13500 ms. At 13499 it still runs, and the single millisecond added
    // below must both end it and draw the overlay in one frame, unlike a loss by the computer's
    // line, which shows a frame later.
    clock.advance(13499);
    const Pixels before = frameShown();
    EXPECT_EQ(mode(), PlayMode::Playing);
    EXPECT_EQ(overlayShown(before), Overlay::None) << nameOf(overlayShown(before));

    clock.advance(1);
    const Pixels timedOut = frameShown();
    EXPECT_EQ(mode(), PlayMode::Lost);
    EXPECT_EQ(overlayShown(timedOut), Overlay::Lost) << nameOf(overlayShown(timedOut));

    // The clock no longer runs: nothing changes however long the player waits.
    clock.advance(60000);
    frame();
    EXPECT_EQ(mode(), PlayMode::Lost);
    EXPECT_EQ(match().gameNumber(), 1u);
}

TEST_F(PlayTest, AWonOrBlockedGameEmptiesTheBoardAtOnceAndShowsItsBannerForOneSecond)
{
    struct Case {
        Ending ending;
        const char* what;
        std::vector<bool> glyphs;  // which eighths of the banner box show a glyph
    };
    const Case cases[] = {
        {Ending::PlayerLine, "\"You Won!\" (the \"!\" has no glyph)",
         {true, true, true, false, true, true, true, false}},
        {Ending::Blocked, "\". draw .\"", {true, false, true, true, true, true, false, true}},
    };
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::uint32_t gameBefore = match().gameNumber();
        // Worked out from the match as it stands and kept, because the board is already empty when
        // the pixels of these cells are checked.
        const std::vector<BoardCell> moves = movesEnding(match(), test.ending);
        ASSERT_NO_FATAL_FAILURE(playAllButLastClick(moves));
        // Taken before the frame that plays the last move. The clock stands still during it, so
        // the banner's second starts exactly here.
        const std::uint32_t ended = clock.now();
        const Pixels shown = frameShown();
        EXPECT_EQ(mode(), PlayMode::Playing);
        EXPECT_EQ(match().gameNumber(), gameBefore + 1);
        // Neither side has a mark left, so the next game begins on an empty board in the very
        // frame that ended the last one.
        EXPECT_EQ(marksOf(match(), Board::playerMark) + marksOf(match(), Board::computerMark), 0);
        for (const BoardCell& move : moves) {
            const Point cell = cellPixel(move, -0.07f, -0.07f);
            EXPECT_FALSE(isWhite(shown.at(cell.x, cell.y))) << "a mark still shows";
        }
        EXPECT_EQ(bannerGlyphs(shown), test.glyphs);

        // Set from `ended` rather than advanced, so both edges are measured from the same moment:
        // the banner shows at 999 ms and is gone at 1000 ms.
        clock.set(ended + 999);
        EXPECT_EQ(bannerGlyphs(frameShown()), test.glyphs) << "gone before one second";
        EXPECT_LT(match().remainingSeconds(), 12u) << "the next game's clock does not run";
        clock.set(ended + 1000);
        EXPECT_EQ(bannerGlyphs(frameShown()), std::vector<bool>(8, false)) << "still shown at 1000 ms";
        EXPECT_EQ(mode(), PlayMode::Playing);
    }
    // The score carries over within a match: 1 from the won first game and 2 from the blocked
    // second one.
    EXPECT_EQ(match().score(), 1u + 2u);
}

TEST_F(PlayTest, TheQuitQuestionStopsTheClockAndCancelResumesWithoutThePausedTime)
{
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    // 13500 - 600 leaves 12900 ms, shown as 12 whole seconds.
    clock.advance(600);
    frame();
    ASSERT_EQ(match().remainingSeconds(), 12u);

    click(PlayPixels::cornerButton);
    ASSERT_EQ(mode(), PlayMode::QuitQuestion);
    // Longer than a whole first game, so a clock that kept running under the question would have
    // timed out.
    clock.advance(20000);
    const Pixels asked = frameShown();
    EXPECT_EQ(overlayShown(asked), Overlay::QuitQuestion) << nameOf(overlayShown(asked));
    EXPECT_FALSE(match().isTimedOut());
    EXPECT_EQ(match().remainingSeconds(), 12u);

    // Clicks outside both answers, on the board and on the corner "Cancel", change nothing.
    click(cellPixel({0, 0}));
    click(PlayPixels::cornerButton);
    EXPECT_EQ(mode(), PlayMode::QuitQuestion);
    EXPECT_EQ(marksOf(match(), Board::playerMark), 0);

    click(PlayPixels::quitCancel);
    ASSERT_EQ(mode(), PlayMode::Playing);
    EXPECT_EQ(director.currentScreen(), playScreen);
    // With the pause left out, 600 + 400 = 1000 ms are used and 12500 ms remain, still 12 seconds.
    // The 501 ms added later leave 11999 ms, just under 12, so the display drops to 11.
    clock.advance(400);
    const Pixels resumed = frameShown();
    EXPECT_EQ(overlayShown(resumed), Overlay::None) << nameOf(overlayShown(resumed));
    EXPECT_EQ(match().remainingSeconds(), 12u) << "1000 ms of the game used";
    clock.advance(501);
    frame();
    EXPECT_EQ(match().remainingSeconds(), 11u) << "1501 ms of the game used";
    // The game goes on where it stood: moves are played again.
    click(cellPixel({0, 0}));
    EXPECT_EQ(match().cell(0, 0), Board::playerMark);
}

TEST_F(PlayTest, OkLeavesForTheMenuAndTheNextVisitStartsReadyWithTheOldBoard)
{
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_NO_FATAL_FAILURE(playAllButLastClick(movesEnding(match(), Ending::PlayerLine)));
    frame();
    ASSERT_EQ(match().score(), 1u);
    // A move in the second game, so the board left behind differs from an empty one and the new
    // visit can be told from the old.
    click(cellPixel({0, 0}));
    ASSERT_EQ(match().cell(0, 0), Board::playerMark);
    const std::int32_t computerMarks = marksOf(match(), Board::computerMark);
    ASSERT_EQ(computerMarks, 1);

    click(PlayPixels::cornerButton);
    click(PlayPixels::quitOk);
    ASSERT_NE(dynamic_cast<TitleScreen*>(director.currentScreen()), nullptr);

    // Only the press, so the state is read in the frame that brings the screen up, before the
    // release reaches it.
    press({400, 240});
    // The same object comes back, which is why the old marks can survive while score, game number
    // and time are reset.
    ASSERT_EQ(director.currentScreen(), playScreen);
    EXPECT_EQ(mode(), PlayMode::Ready);
    EXPECT_EQ(match().score(), 0u);
    EXPECT_EQ(match().gameNumber(), 1u);
    EXPECT_EQ(match().remainingSeconds(), 13u);
    EXPECT_EQ(match().cell(0, 0), Board::playerMark);
    EXPECT_EQ(marksOf(match(), Board::computerMark), computerMarks);
    release();
    window.moveMouse(PlayPixels::nowhere.x, PlayPixels::nowhere.y);
    const Pixels shown = frameShown();
    EXPECT_EQ(mode(), PlayMode::Ready);
    const Point mark = cellPixel({0, 0}, 0.07f, -0.07f);
    EXPECT_TRUE(isWhite(shown.at(mark.x, mark.y))) << "the old board is not shown";
    // The clock does not run while ready.
    clock.advance(20000);
    frame();
    EXPECT_EQ(match().remainingSeconds(), 13u);
}

namespace {

// A starting high-score file and whether a match that scored 1 must then lead to the name entry. A
// null `contents` writes no file, which differs from an empty string, where the file exists with
// no entries.
struct ScoreFileCase {
    const char* what;
    const char* contents;  // nullptr: no file
    bool nameEntry;
};

void PrintTo(const ScoreFileCase& test, std::ostream* out)
{
    *out << test.what;
}

const ScoreFileCase scoreFileCases[] = {
    {"no score file: every score qualifies", nullptr, true},
    {"ten scores, all higher", "a;100\nb;90\nc;80\nd;70\ne;60\nf;50\ng;40\nh;30\ni;20\nj;10\n", false},
    {"one score, higher, and nine places free", "a;100\n", true},
    {"an empty score file", "", true},
};

}  // namespace

class LostMatchTest : public PlayTest, public ::testing::WithParamInterface<ScoreFileCase> {};

TEST_P(LostMatchTest, AClickLeadsToTheNameEntryOnlyWhenTheScoreQualifies)
{
    const ScoreFileCase& test = GetParam();
    if (test.contents != nullptr) {
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before the game can read it.
        std::ofstream("highscores.krl") << test.contents;
    }
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    ASSERT_NO_FATAL_FAILURE(startMatch());
    ASSERT_NO_FATAL_FAILURE(playAllButLastClick(movesEnding(match(), Ending::PlayerLine)));
    frame();
    ASSERT_NO_FATAL_FAILURE(playAllButLastClick(movesEnding(match(), Ending::ComputerLine)));
    // The first frame plays the computer's winning move and the second turns the mode to Lost; the
    // click below would not count as continuing without both.
    frame();
    frame();
    ASSERT_EQ(mode(), PlayMode::Lost);
    ASSERT_EQ(match().score(), 1u);

    // Any click continues, one on the corner "Cancel" too.
    click(PlayPixels::cornerButton);
    // Read through playScreen, which stays valid while the director shows the name entry: the
    // match screen is Ready whichever way the click leads.
    EXPECT_EQ(mode(), PlayMode::Ready);
    if (test.nameEntry) {
        ASSERT_NE(dynamic_cast<NameEntryScreen*>(director.currentScreen()), nullptr);
        // Enter keeps the name, a click goes back: the match screen is ready for a new match.
        window.pressKey(KeyCode::enter);
        frame();
        window.releaseKey(KeyCode::enter);
        frame();
        std::ifstream stored("highscores.krl");
        const std::string contents(std::istreambuf_iterator<char>(stored), {});
        // The 1 is the score won before the loss, so it has to reach the entry before the match is
        // reset.
        EXPECT_NE(contents.find("john doe;1\r\n"), std::string::npos)
            << "the entry does not hold the match's score: " << contents;
        click(PlayPixels::nowhere);
        ASSERT_EQ(director.currentScreen(), playScreen);
        EXPECT_EQ(mode(), PlayMode::Ready);
        EXPECT_EQ(match().score(), 0u);
        EXPECT_EQ(match().remainingSeconds(), 13u);
        EXPECT_EQ(match().level(), 1u);
    } else {
        EXPECT_EQ(director.currentScreen(), playScreen);
        EXPECT_TRUE(match().computerWon()) << "the final board is not kept on show";
        // Ready again: "play" starts the next match.
        ASSERT_NO_FATAL_FAILURE(startMatch());
        // The lost board stays on show in Ready and is cleared only when the next match starts.
        EXPECT_EQ(marksOf(match(), Board::computerMark), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(PlayScreen, LostMatchTest, ::testing::ValuesIn(scoreFileCases));

TEST_F(PlayTest, FramesAllocateNothingInAnyMode)
{
    // The click that ends a lost match reads the score file; here it finds one that keeps the
    // match screen.
    std::ofstream("highscores.krl") << "a;100\nb;90\nc;80\nd;70\ne;60\nf;50\ng;40\nh;30\ni;20\nj;10\n";
    ASSERT_NO_FATAL_FAILURE(openPlayScreen());
    bool counting = false;
    std::size_t allocations = 0;
    // The counters are reset right before the frame, so what the test itself allocates between
    // frames, such as the vectors of moves, is not counted.
    const auto countedFrame = [&] {
        resetAllocationCounts();
        frame();
        if (counting) {
            allocations += allocationCounts().allocations;
        }
    };
    // Does what click() does, but through countedFrame, so the press and the release frames are
    // both measured.
    const auto countedClick = [&](Point pixel) {
        window.moveMouse(pixel.x, pixel.y);
        window.pressLeft();
        countedFrame();
        window.releaseLeft();
        countedFrame();
    };
    const auto playAll = [&](const std::vector<BoardCell>& moves) {
        for (const BoardCell& move : moves) {
            countedClick(cellPixel(move));
        }
    };
    // Every mode, a banner over the next game and the end of a lost match.
    const auto everyMode = [&] {
        countedFrame();
        countedClick(PlayPixels::playButton);
        ASSERT_EQ(mode(), PlayMode::Playing);
        playAll(movesEnding(match(), Ending::PlayerLine));
        ASSERT_EQ(match().gameNumber(), 2u);
        clock.advance(300);
        countedFrame();
        countedClick(PlayPixels::cornerButton);
        ASSERT_EQ(mode(), PlayMode::QuitQuestion);
        countedFrame();
        countedClick(PlayPixels::quitCancel);
        ASSERT_EQ(mode(), PlayMode::Playing);
        playAll(movesEnding(match(), Ending::ComputerLine));
        // The computer's line is complete after the last click; this further frame is the one that
        // turns the mode to Lost.
        countedFrame();
        ASSERT_EQ(mode(), PlayMode::Lost);
        countedFrame();
    };
    // Mesa builds its code for each new combination of drawing state the first time it is
    // drawn, and that allocates; the first match only takes the driver through all of them.
    ASSERT_NO_FATAL_FAILURE(everyMode());
    // Leaves the lost match uncounted, since this click reads the score file. The score of 1 is
    // below all ten entries, so the screen stays and the second round starts in Ready like the
    // first.
    click(PlayPixels::nowhere);
    ASSERT_EQ(mode(), PlayMode::Ready);
    counting = true;
    ASSERT_NO_FATAL_FAILURE(everyMode());
    EXPECT_EQ(allocations, 0u);
}
