/*
 * Checks how a screen point, a point in board units and a cell of the 3 by 3 board map to each
 * other, and how pointer pixels become screen coordinates. Tables of named cases go through
 * cellAtBoardPoint, cellUnder, placeOnScreen and toScreenSpace, while one test feeds the output of
 * placeOnScreen back into cellUnder, so drawing and clicking must agree. Small float helpers
 * supply coordinates exactly on a cell edge or just beside it. The tests share nothing but
 * constants, so they can run in any order.
 */
#include <cmath>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

#include "match/board_placement.h"
#include "match/play_layout.h"
#include "resources/screen_space.h"

// Found by the test framework next to BoardCell, in the global namespace.
static void PrintTo(const BoardCell& cell, std::ostream* out)
{
    *out << "(" << cell.column << ", " << cell.row << ")";
}

namespace {

// Slightly less than pi (by about 0.000003), so turned points land a tiny distance off their ideal
// places and need a tolerance when compared.
constexpr float halfTurn = 3.14159f;
constexpr float quarterTurn = halfTurn / 2.0f;
const BoardPlacement placement;

// The float just below or above `value`.
float below(float value)
{
    // The second argument is a direction, not a bound: the step goes down only for values greater
    // than -1, which holds for the board coordinates used here.
    return std::nextafter(value, -1.0f);
}

float above(float value)
{
    return std::nextafter(value, 1.0f);
}

// The board-unit coordinate whose distance from the board's edge, x + 0.4 in single precision,
// is exactly `fromEdge`: the case where the comparison with a cell edge decides.
float atDistanceFromEdge(float fromEdge)
{
    // The subtraction rounds, so adding halfSize back may miss fromEdge by a float step. The two
    // loops walk x until the sum is neither too small nor too large. If no x gave the exact sum,
    // the result would end just short of it, so callers that need a tie must check.
    float x = fromEdge - BoardPlacement::halfSize;
    while (x + BoardPlacement::halfSize < fromEdge) {
        x = above(x);
    }
    while (x + BoardPlacement::halfSize > fromEdge) {
        x = below(x);
    }
    return x;
}

// The largest coordinate whose distance from the board's edge is still short of `fromEdge`.
float justShortOf(float fromEdge)
{
    float x = atDistanceFromEdge(fromEdge);
    // One step down is not always enough: floats near 0.1336 lie closer together than floats near
    // 0.5336, so several neighbouring x round to the same sum. The loop continues until the
    // rounded sum itself drops.
    while (!(x + BoardPlacement::halfSize < fromEdge)) {
        x = below(x);
    }
    return x;
}

// The middle of a cell in board units.
float cellMiddle(int index)
{
    return static_cast<float>(index) * BoardPlacement::cellSize - BoardPlacement::halfSize +
           BoardPlacement::cellSize / 2.0f;
}

}  // namespace

TEST(BoardPlacement, PointsInBoardUnitsFallInTheirCellsAndTheBorderIsOutside)
{
    const float edge1 = atDistanceFromEdge(0.2664f);
    const float edge2 = atDistanceFromEdge(0.5336f);
    // Without an exact sum the edge cases below would no longer test a tie, so the test stops here
    // instead of passing for the wrong reason.
    ASSERT_EQ(edge1 + 0.4f, 0.2664f);
    ASSERT_EQ(edge2 + 0.4f, 0.5336f);
    struct Case {
        const char* what;
        float x;
        float y;
        std::optional<BoardCell> cell;
    };
    // An inner edge belongs to the higher cell, while the outer border belongs to none. Measured
    // from the board's edge, the columns split at 0.2664 and 0.5336: a distance of 0.5330 is still
    // column 1, and 0.5336 is already column 2. Rows follow the same limits.
    const Case cases[] = {
        {"the centre", 0.0f, 0.0f, BoardCell{1, 1}},
        {"bottom-left corner cell", -0.3f, -0.3f, BoardCell{0, 0}},
        {"top-left corner cell: row counts upward", -0.3f, 0.3f, BoardCell{0, 2}},
        {"bottom-right corner cell", 0.3f, -0.3f, BoardCell{2, 0}},
        {"on the left border", -0.4f, 0.0f, std::nullopt},
        {"on the right border", 0.4f, 0.0f, std::nullopt},
        {"on the bottom border", 0.0f, -0.4f, std::nullopt},
        {"on the top border", 0.0f, 0.4f, std::nullopt},
        {"on a corner of the border", 0.4f, 0.4f, std::nullopt},
        {"just inside the left border", above(-0.4f), 0.0f, BoardCell{0, 1}},
        {"just inside the right border", below(0.4f), 0.0f, BoardCell{2, 1}},
        {"just inside the top border", 0.0f, below(0.4f), BoardCell{1, 2}},
        {"outside to the right", 0.5f, 0.0f, std::nullopt},
        {"x + 0.4 just below 0.2664", justShortOf(0.2664f), 0.0f, BoardCell{0, 1}},
        {"x + 0.4 exactly 0.2664 is column 1", edge1, 0.0f, BoardCell{1, 1}},
        {"x + 0.4 just below 0.5336", justShortOf(0.5336f), 0.0f, BoardCell{1, 1}},
        {"x + 0.4 exactly 0.5336 is column 2", edge2, 0.0f, BoardCell{2, 1}},
        {"beyond the drawn middle cell (0.5328) but short of 0.5336", 0.5330f - 0.4f, 0.0f,
         BoardCell{1, 1}},
        {"y + 0.4 exactly 0.2664 is row 1", 0.0f, edge1, BoardCell{1, 1}},
        {"y + 0.4 just below 0.2664 is row 0", 0.0f, justShortOf(0.2664f), BoardCell{1, 0}},
        {"y + 0.4 exactly 0.5336 is row 2", 0.0f, edge2, BoardCell{1, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(cellAtBoardPoint({test.x, test.y}), test.cell);
    }
}

// The expected cells follow from undoing the placement. For half a turn at (-0.5668, -0.3548),
// removing the position and the stretch gives (-0.2668, -0.2668), and turning back gives (0.2668,
// 0.2668). Each is 0.6668 from the board's edge, past 0.5336, hence cell (2, 2).
TEST(BoardPlacement, ScreenPointsMapThroughPositionStretchAndTurn)
{
    // The unturned cell middles on the screen: x = -0.3 + middle, y = 1.33 * middle.
    struct Case {
        const char* what;
        float angle;
        ScreenPoint point;
        std::optional<BoardCell> cell;
    };
    // Positive angles turn counterclockwise: a quarter turn carries board point (x, y) to (-y, x),
    // so cell (0, 2) is drawn at the bottom left.
    const Case cases[] = {
        {"unturned: bottom-left cell", 0.0f, {-0.5668f, -0.3548f}, BoardCell{0, 0}},
        {"unturned: centre cell", 0.0f, {-0.3f, 0.0f}, BoardCell{1, 1}},
        {"unturned: top-right cell", 0.0f, {-0.0332f, 0.3548f}, BoardCell{2, 2}},
        {"unturned: bottom-right cell", 0.0f, {-0.0332f, -0.3548f}, BoardCell{2, 0}},
        {"unturned: top-left cell", 0.0f, {-0.5668f, 0.3548f}, BoardCell{0, 2}},
        {"unturned: the stretch keeps y 0.5 on the board (0.5 / 1.33 < 0.4)", 0.0f,
         {-0.3f, 0.5f}, BoardCell{1, 2}},
        {"unturned: y 0.54 is above the board (0.54 / 1.33 > 0.4)", 0.0f, {-0.3f, 0.54f},
         std::nullopt},
        {"unturned: x 0.11 is right of the board", 0.0f, {0.11f, 0.0f}, std::nullopt},
        {"unturned: the right panel is not the board", 0.0f, {0.6f, 0.0f}, std::nullopt},
        {"half a turn: the drawn bottom-left cell is (2, 2)", halfTurn, {-0.5668f, -0.3548f},
         BoardCell{2, 2}},
        {"half a turn the other way too", -halfTurn, {-0.5668f, -0.3548f}, BoardCell{2, 2}},
        {"half a turn: the drawn top-right cell is (0, 0)", halfTurn, {-0.0332f, 0.3548f},
         BoardCell{0, 0}},
        {"half a turn: the drawn bottom-right cell is (0, 2)", halfTurn, {-0.0332f, -0.3548f},
         BoardCell{0, 2}},
        {"a quarter turn: the drawn bottom-left cell is (0, 2)", quarterTurn,
         {-0.5668f, -0.3548f}, BoardCell{0, 2}},
        {"a quarter turn: the drawn bottom-right cell is (0, 0)", quarterTurn,
         {-0.0332f, -0.3548f}, BoardCell{0, 0}},
        {"a quarter turn: the drawn top-right cell is (2, 0)", quarterTurn, {-0.0332f, 0.3548f},
         BoardCell{2, 0}},
        {"a quarter turn back: the drawn bottom-left cell is (2, 0)", -quarterTurn,
         {-0.5668f, -0.3548f}, BoardCell{2, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(cellUnder(placement, test.angle, test.point), test.cell);
    }
}

// Round trip from cell to screen and back, which catches a change made to one direction of the
// mapping and not to the other. Cell middles are used because they lie far from the edges, where
// rounding cannot change the cell.
TEST(BoardPlacement, EveryCellDrawnAtAnyAngleIsTheCellClickedThere)
{
    // Angles such as 0.3 and 2.0 matter because a wrong order of turn and stretch can stay hidden
    // at multiples of half a turn.
    for (const float angle : {0.0f, 0.3f, quarterTurn, 2.0f, halfTurn, -0.3f, -quarterTurn, -halfTurn}) {
        const BoardTurn turn = turnBy(angle);
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                SCOPED_TRACE(::testing::Message() << "angle " << angle << ", cell (" << column
                                                  << ", " << row << ")");
                const ScreenPoint drawn =
                    placeOnScreen(placement, turn, cellMiddle(column), cellMiddle(row));
                // The parentheses keep the comma inside the braces from splitting the macro's
                // arguments. An empty optional compares unequal to a cell, so a missed board is
                // reported as a failure.
                EXPECT_EQ(cellUnder(placement, angle, drawn), (BoardCell{column, row}));
            }
        }
    }
}

TEST(BoardPlacement, BoardCornersOnTheScreen)
{
    struct Case {
        const char* what;
        float angle;
        float boardX;
        float boardY;
        ScreenPoint screen;
    };
    // The quarter turn row fixes the order of turn, then stretch: (0.4, -0.4) turns to (0.4, 0.4),
    // and then x = -0.3 + 0.4 = 0.1 and y = 1.33 * 0.4 = 0.532. Stretching first would put x at
    // -0.3 + 0.532 = 0.232.
    const Case cases[] = {
        {"unturned bottom-left", 0.0f, -0.4f, -0.4f, {-0.7f, -0.532f}},
        {"unturned bottom-right", 0.0f, 0.4f, -0.4f, {0.1f, -0.532f}},
        {"unturned top-right", 0.0f, 0.4f, 0.4f, {0.1f, 0.532f}},
        {"unturned top-left", 0.0f, -0.4f, 0.4f, {-0.7f, 0.532f}},
        {"a quarter turn takes the bottom-right corner to the top-right", quarterTurn, 0.4f,
         -0.4f, {0.1f, 0.532f}},
        {"half a turn takes the bottom-left corner to the top-right", halfTurn, -0.4f, -0.4f,
         {0.1f, 0.532f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const ScreenPoint point = placeOnScreen(placement, turnBy(test.angle), test.boardX, test.boardY);
        // The shortfall of halfTurn moves a corner by roughly 0.000001, which this tolerance
        // absorbs.
        EXPECT_NEAR(point.x, test.screen.x, 1e-5);
        EXPECT_NEAR(point.y, test.screen.y, 1e-5);
    }
}

TEST(ScreenSpace, PointerPixelsBecomeMinusOneToOneAndRectsAreStrictlyInside)
{
    // At this size x = pixel / 400 - 1 and y = 1 - pixel / 300, with y flipped because pixels
    // count downward. One pixel is 0.0025 wide in screen units.
    const Size viewport{800, 600};
    struct Case {
        const char* what;
        Point pixel;
        ScreenPoint expected;
        bool inCornerButton;  // (0.4, -0.8) to (0.9, -0.68): pixels x 560 to 760, y 504 to 540
    };
    // The edge rows come in pairs one pixel apart: x 560 gives exactly the bound 0.4 and is
    // outside, x 561 gives 0.4025 and is inside.
    const Case cases[] = {
        {"top-left pixel", {0, 0}, {-1.0f, 1.0f}, false},
        {"the middle", {400, 300}, {0.0f, 0.0f}, false},
        {"bottom-right corner", {800, 600}, {1.0f, -1.0f}, false},
        {"on the corner button's left edge", {560, 520}, {0.4f, -520.0f / 300.0f + 1.0f}, false},
        {"just inside its left edge", {561, 520}, {0.4025f, -520.0f / 300.0f + 1.0f}, true},
        {"on its right edge", {760, 520}, {0.9f, -520.0f / 300.0f + 1.0f}, false},
        {"on its top edge", {600, 504}, {0.5f, -0.68f}, false},
        {"just below its top edge", {600, 505}, {0.5f, -505.0f / 300.0f + 1.0f}, true},
        {"on its bottom edge", {600, 540}, {0.5f, -0.8f}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const ScreenPoint point = toScreenSpace(test.pixel, viewport);
        EXPECT_NEAR(point.x, test.expected.x, 1e-6);
        EXPECT_NEAR(point.y, test.expected.y, 1e-6);
        // The computed point is tested, not the expected one from the table, so rounding in
        // toScreenSpace must not push a pixel on an edge into the button.
        EXPECT_EQ(PlayLayout::cornerButton.contains(point), test.inCornerButton);
    }
    // Pixel (600, 520) would be inside the button in an 800 by 600 viewport, at about (0.5,
    // -0.733), so the empty size alone accounts for the miss.
    EXPECT_FALSE(PlayLayout::cornerButton.contains(toScreenSpace({600, 520}, Size{0, 0})))
        << "an empty viewport puts the pointer nowhere";
}
