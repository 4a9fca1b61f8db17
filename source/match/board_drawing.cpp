/*
 * Copies the marks out of a match and draws the board with them in OpenGL's immediate mode. The
 * angle becomes one sine and cosine pair, and each corner of each quad passes through
 * placeOnScreen with it, so the marks turn with the board. The board and the marks take separate
 * passes because neither the texture nor the blending may change between glBegin and glEnd.
 */
#include "match/board_drawing.h"

#include "match/match.h"
#include "resources/drawing.h"
#include "screens/director.h"

namespace {

constexpr float half = BoardPlacement::halfSize;
constexpr float cellSize = BoardPlacement::cellSize;

// A quad's corners in board units and their texture coordinates, counter-clockwise from the
// bottom-left.
struct Quad {
    float x[4];
    float y[4];
    float s[4];
    float t[4];
};

// Call it between glBegin(GL_QUADS) and glEnd. The texture coordinate goes first because
// glVertex2f takes whichever one is current.
void emitQuad(const BoardPlacement& placement, BoardTurn turn, const Quad& quad)
{
    for (int i = 0; i < 4; ++i) {
        const ScreenPoint corner = placeOnScreen(placement, turn, quad.x[i], quad.y[i]);
        glTexCoord2f(quad.s[i], quad.t[i]);
        glVertex2f(corner.x, corner.y);
    }
}

}  // namespace

Board::Cells cellsOf(const Match& match)
{
    Board::Cells cells{};
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            cells.at(column, row) = match.cell(column, row);
        }
    }
    return cells;
}

void drawBoard(Director& director, const BoardPlacement& placement, float angle,
               const Board::Cells& cells)
{
    const BoardTurn turn = turnBy(angle);

    // The whole picture on the whole board, in the colour the caller left current.
    const Quad board{{-half, half, half, -half}, {-half, -half, half, half}, {0, 1, 1, 0}, {0, 0, 1, 1}};
    director.bindTexture(Drawing::boardTexture);
    Drawing::beginBlend(Drawing::alphaBlended);
    glBegin(GL_QUADS);
    emitQuad(placement, turn, board);
    glEnd();
    Drawing::endBlend();

    // The nought (value 1) is the left half of the picture, the cross (value 2) the right half.
    glColor3f(1.0f, 1.0f, 1.0f);
    director.bindTexture(Drawing::marksTexture);
    Drawing::beginBlend(Drawing::colourKeyed);
    glBegin(GL_QUADS);
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const std::int32_t value = cells.at(column, row);
            // An empty cell must be skipped: value 0 would give a left texture edge of -0.5.
            if (value <= 0) {
                continue;
            }
            // Column 2 runs from 2 x 0.2664 - 0.4 = 0.1328 to 0.3992, in board units from the
            // centre.
            const float left = static_cast<float>(column) * cellSize - half;
            const float bottom = static_cast<float>(row) * cellSize - half;
            // Value 1 starts at 0 and value 2 at 0.5; each mark is half the picture wide.
            const float sLeft = static_cast<float>(value - 1) * 0.5f;
            const Quad mark{{left, left + cellSize, left + cellSize, left},
                            {bottom, bottom, bottom + cellSize, bottom + cellSize},
                            {sLeft, sLeft + 0.5f, sLeft + 0.5f, sLeft},
                            {0, 0, 1, 1}};
            // The colour may change inside glBegin and applies to the vertices that follow, so
            // both sides' marks share one batch.
            if (value == Board::playerMark) {
                glColor3f(1.0f, 1.0f, 1.0f);
            } else {
                glColor3f(1.0f, 0.2f, 0.2f);
            }
            emitQuad(placement, turn, mark);
        }
    }
    glEnd();
    Drawing::endBlend();
    // The last mark drawn may have left red current.
    glColor3f(1.0f, 1.0f, 1.0f);
}
