/*
 * Supplies what the tests of the match screen share: flat pictures with predictable colours,
 * conversions from board cells to window pixels, pointer steps, and readers that turn pixels into
 * answers. SetUp() saves the pictures before the director loads them. openPlayScreen() must come
 * before startMatch(), since it is what sets playScreen and brings up the play button.
 */
#include "play_fixture.h"

#include "screens/backdrop.h"

namespace {

constexpr int fontCell = 64;
constexpr int spaceGlyph = 63;
// The drawn band of a cell (columns 5 to 44, rows 1 to 62) less a black margin of 3 pixels.
constexpr int blockLeft = 5 + 3;
constexpr int blockTop = 1 + 3;
constexpr int blockWidth = 40 - 6;
constexpr int blockHeight = 62 - 6;

constexpr Rgb white{255, 255, 255};

}  // namespace

Pixels insetBlockFont()
{
    Pixels font(8 * fontCell, 8 * fontCell);
    // Glyph 10 sits in column 2, row 1, so its block starts at (136, 68). The last cell gets no
    // block and serves as the space.
    for (int glyph = 0; glyph < spaceGlyph; ++glyph) {
        font.fill(fontCell * (glyph % 8) + blockLeft, fontCell * (glyph / 8) + blockTop, blockWidth,
                  blockHeight, white);
    }
    return font;
}

Pixels boardPicture()
{
    Pixels board(256, 256, white);
    // A single quarter in another colour shows which way the board is turned.
    board.fill(0, 128, 128, 128, Rgb{0, 0, 255});
    return board;
}

Pixels marksPicture()
{
    Pixels marks(128, 64);
    marks.fill(0, 0, 64, 64, white);
    // Only the upper half is filled, so the mark shows which way up it is drawn.
    marks.fill(64, 0, 64, 32, white);
    return marks;
}

void savePlayPictures(const PictureFolder& folder)
{
    folder.save("bgwinter.bmp", Pixels(256, 64, Rgb{backdropGrey, backdropGrey, backdropGrey}));
    folder.save("font.bmp", insetBlockFont());
    folder.save("gameboard-rgb.bmp", boardPicture());
    folder.save("gameboard-alpha.bmp", Pixels(256, 256, white));
    folder.save("o_x.bmp", marksPicture());
}

Point boardPixel(float boardX, float boardY)
{
    // Unturned, the board is moved 0.3 to the left and stretched by 1.33 upward.
    return pixelOf({boardX - 0.3f, boardY * 1.33f});
}

float cellMiddle(int index)
{
    // Three cells of 0.2664 from -0.4 end at 0.3992, so the middle of the grid is -0.0004, not 0.
    // Index 0 gives -0.2668 and index 2 gives 0.266.
    return (static_cast<float>(index) - 1.0f) * 0.2664f - 0.0004f;
}

Point cellPixel(BoardCell cell, float dx, float dy)
{
    return boardPixel(cellMiddle(cell.column) + dx, cellMiddle(cell.row) + dy);
}

bool isWhite(Rgb colour)
{
    return colour.r > 240 && colour.g > 240 && colour.b > 240;
}

bool isRed(Rgb colour)
{
    return colour.r > 240 && colour.g < 200 && colour.b < 200;
}

void PlayTest::SetUp()
{
    ASSERT_TRUE(window.ready());
    savePlayPictures(folder);
    Backdrop::reset();
    director.setWindow(&window.window());
    director.loadResources();
}

void PlayTest::frame()
{
    director.frame();
    window.window().endFrame();
}

Pixels PlayTest::frameShown()
{
    director.frame();
    // Read before endFrame(), as a buffer swap there would leave the back buffer undefined.
    Pixels shown = window.readPixels();
    window.window().endFrame();
    return shown;
}

void PlayTest::press(Point pixel)
{
    window.moveMouse(pixel.x, pixel.y);
    window.pressLeft();
    frame();
}

void PlayTest::click(Point pixel)
{
    press(pixel);
    release();
    frame();
}

void PlayTest::openPlayScreen()
{
    // The title menu's "play".
    press({400, 240});
    // The cast yields null for any other kind of screen, which the next line reports.
    playScreen = dynamic_cast<PlayScreen*>(director.currentScreen());
    ASSERT_NE(playScreen, nullptr) << "\"play\" in the title menu does not lead to the match screen";
    release();
    frame();
    ASSERT_EQ(mode(), PlayMode::Ready);
}

void PlayTest::startMatch()
{
    click(PlayPixels::playButton);
    ASSERT_EQ(mode(), PlayMode::Playing);
}

void PlayTest::playAllButLastClick(const std::vector<BoardCell>& moves)
{
    ASSERT_FALSE(moves.empty()) << "no moves end the game as wanted";
    for (std::size_t i = 0; i + 1 < moves.size(); ++i) {
        click(cellPixel(moves[i]));
        ASSERT_EQ(match().cell(moves[i].column, moves[i].row), Board::playerMark);
    }
    // The last press gets one frame but its release none, so the caller decides when the next
    // frame runs.
    press(cellPixel(moves.back()));
    release();
}

Overlay overlayShown(const Pixels& shown)
{
    // This point lies on the left panel, right of the board: 120 without an overlay, red or white
    // where an overlay's text covers it.
    const Rgb text = shown.at(483, 268);
    // Between the two panels, inside the overlay's panel.
    const Rgb gap = shown.at(528, 240);
    const Rgb darkened{120, 120, 120};
    const Rgb plain{backdropGrey, backdropGrey, backdropGrey};
    if (isNear(gap, plain) && isNear(text, darkened)) {
        return Overlay::None;
    }
    if (isNear(gap, darkened) && isRed(text)) {
        return Overlay::Lost;
    }
    if (isNear(gap, darkened) && isWhite(text)) {
        return Overlay::QuitQuestion;
    }
    return Overlay::Unknown;
}

const char* nameOf(Overlay overlay)
{
    switch (overlay) {
    case Overlay::None: return "no overlay";
    case Overlay::Lost: return "the lost overlay";
    case Overlay::QuitQuestion: return "the quit question";
    case Overlay::Unknown: return "something unexpected";
    }
    return "";
}

std::vector<bool> bannerGlyphs(const Pixels& shown)
{
    // Eight shares of 0.05 (20 pixels) from x 0.45 (pixel 580); the box's middle row is y -0.1.
    std::vector<bool> glyphs;
    for (int i = 0; i < 8; ++i) {
        // 590 is the middle of the first share and 730 that of the last.
        glyphs.push_back(isRed(shown.at(590 + 20 * i, 330)));
    }
    return glyphs;
}
