/*
 * Checks drawBoard() by single pixels of a board drawn alone on black. The tests look at the
 * outline of the unturned board, then at two marks and the picture's blue quarter at three angles,
 * then at the OpenGL state left behind. The expected colours rest on the flat pictures that the
 * fixture loads, so a change to those pictures changes the constants here.
 */
#include <gtest/gtest.h>

#include "match/board_drawing.h"
#include "play_fixture.h"
#include "resources/opengl.h"

namespace {

constexpr float halfTurn = 3.14159f;
constexpr float quarterTurn = halfTurn / 2.0f;

// Over black: the board picture at 0.4 opacity; a white mark white; the upper half of the
// computer's mark 1 x 1 in red and 0.2 x 0.2 + 0.8 x what lies below in green and blue.
constexpr Rgb black{0, 0, 0};
constexpr Rgb board{102, 102, 102};
constexpr Rgb boardBlue{0, 0, 102};
constexpr Rgb playerMark{255, 255, 255};
// On the white part of the board, at 102, green and blue come to 0.2 x 0.2 x 255 + 0.8 x 102 =
// 10.2 + 81.6, about 92. Over the blue quarter green would be about 10.
constexpr Rgb computerMark{255, 92, 92};

// The board drawn alone on black, in the colour that the panels leave current.
class BoardDrawingTest : public PlayTest {
protected:
    Pixels drawn(float angle, const Board::Cells& cells)
    {
        // The clear keeps the marks of an earlier case out of this picture. The colour must be set
        // again too: drawBoard() leaves opaque white, in which the board would come out at 255,
        // not 102.
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1.0f, 1.0f, 1.0f, 0.4f);
        drawBoard(director, BoardPlacement{}, angle, cells);
        return window.readPixels();
    }
};

// The marks lie in opposite corners, the player's over the blue quarter and the computer's over
// white, so half a turn swaps them and a quarter turn moves both to the other two corners.
Board::Cells twoMarks()
{
    Board::Cells cells{};
    cells.at(0, 0) = Board::playerMark;
    cells.at(2, 2) = Board::computerMark;
    return cells;
}

}  // namespace

TEST_F(BoardDrawingTest, TheUnturnedBoardCoversItsSquareAndNothingElse)
{
    // Corners at (-0.7, -0.532) and (0.1, 0.532): pixel columns 120 to 439, rows 140 to 459.
    const Pixels shown = drawn(0.0f, Board::Cells{});
    struct Case {
        const char* what;
        Point pixel;
        bool onBoard;
    };
    const Case cases[] = {
        {"bottom-left corner", {120, 459}, true},
        {"left of it", {119, 459}, false},
        {"below it", {120, 460}, false},
        {"bottom-right corner", {439, 459}, true},
        {"right of it", {440, 459}, false},
        {"top-right corner", {439, 140}, true},
        {"above it", {439, 139}, false},
        {"right of the top-right corner", {440, 140}, false},
        {"top-left corner", {120, 140}, true},
        {"left of the top-left corner", {119, 140}, false},
        {"the middle", {280, 300}, true},
        {"the right panel", {660, 300}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Rgb colour = shown.at(test.pixel.x, test.pixel.y);
        if (test.onBoard) {
            // The blue quarter is the darkest part of the picture and still sums to 102, so the
            // limit of 60 separates it from bare black.
            EXPECT_GT(colour.r + colour.g + colour.b, 60) << "not drawn";
        } else {
            EXPECT_EQ(colour, black);
        }
    }
    EXPECT_EQ(shown.at(300, 200), board) << "translucent white where the picture is white";
    EXPECT_EQ(shown.at(200, 400), boardBlue) << "the picture's blue quarter at the bottom left";
}

TEST_F(BoardDrawingTest, MarksAreDrawnInTheirCellsAndTurnWithTheBoard)
{
    // Samples on the screen, given in board units of the unturned board. The player's mark
    // sits in cell (0, 0), the computer's in cell (2, 2).
    struct Case {
        const char* what;
        float angle;
        float x;
        float y;
        Rgb expected;
    };
    // Cell 0 runs from -0.4 to -0.1336 on both axes. A step of 0.01 from that edge is about 4
    // pixels on the screen, enough to be clear of rounding.
    const float edge = -0.4f + 0.2664f;
    // Turns run counterclockwise: half a turn takes (x, y) to (-x, -y), a quarter turn to (-y, x).
    // The computer's upper half at (0.27, 0.34) is therefore sought at (-0.27, -0.34) and (-0.34,
    // 0.27).
    const Case cases[] = {
        {"unturned: the player's mark, upper half", 0.0f, -0.3f, -0.2f, playerMark},
        {"unturned: the player's mark, lower half", 0.0f, -0.2f, -0.35f, playerMark},
        {"unturned: just inside its right edge", 0.0f, edge - 0.01f, -0.3f, playerMark},
        {"unturned: just right of it, an empty cell on the blue quarter", 0.0f, edge + 0.01f,
         -0.3f, boardBlue},
        {"unturned: just inside its top edge", 0.0f, -0.3f, edge - 0.01f, playerMark},
        {"unturned: just above it", 0.0f, -0.3f, edge + 0.01f, boardBlue},
        {"unturned: the computer's mark, upper half", 0.0f, 0.27f, 0.34f, computerMark},
        {"unturned: the computer's mark, lower half shows the board", 0.0f, 0.27f, 0.2f, board},
        {"unturned: an empty cell", 0.0f, 0.05f, 0.1f, board},
        {"half a turn: the computer's mark at the bottom left, upside down", halfTurn, -0.27f,
         -0.34f, computerMark},
        {"half a turn: its other half, above", halfTurn, -0.27f, -0.2f, board},
        {"half a turn: the player's mark at the top right", halfTurn, 0.3f, 0.3f, playerMark},
        {"half a turn: the blue quarter at the top right", halfTurn, 0.05f, 0.2f, boardBlue},
        {"half a turn: white at the bottom left", halfTurn, -0.05f, -0.2f, board},
        {"a quarter turn: the computer's mark at the top left, its upper half to the left",
         quarterTurn, -0.34f, 0.27f, computerMark},
        {"a quarter turn: its other half, to the right", quarterTurn, -0.2f, 0.27f, board},
        {"a quarter turn: the player's mark at the bottom right", quarterTurn, 0.3f, -0.3f,
         playerMark},
        {"a quarter turn: the blue quarter at the bottom right", quarterTurn, 0.05f, -0.2f,
         boardBlue},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Pixels shown = drawn(test.angle, twoMarks());
        // boardPixel() shifts and stretches a point that is already turned, so the samples fit
        // only if the board is turned before it is stretched upward.
        const Point pixel = boardPixel(test.x, test.y);
        const Rgb colour = shown.at(pixel.x, pixel.y);
        EXPECT_TRUE(isNear(colour, test.expected)) << ::testing::PrintToString(colour);
    }
}

TEST_F(BoardDrawingTest, LeavesBlendingOffAndTheColourOpaqueWhite)
{
    drawn(0.0f, twoMarks());
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // Starting from zeros, a query that wrote nothing would fail the checks below. drawn() set the
    // alpha to 0.4, so a 1 there comes from drawBoard().
    GLfloat colour[4] = {0, 0, 0, 0};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[0], 1.0f);
    EXPECT_EQ(colour[1], 1.0f);
    EXPECT_EQ(colour[2], 1.0f);
    EXPECT_EQ(colour[3], 1.0f);
}
