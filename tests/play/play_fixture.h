#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "match/board_placement.h"
#include "match/match.h"
#include "match/play_screen.h"
#include "screens/director.h"
#include "support/driven_clock.h"
#include "support/game_endings.h"
#include "support/gl_test_window.h"
#include "support/picture_folder.h"
#include "support/pixels.h"
#include "support/scripted_draws.h"
#include "support/window_pixels.h"

// The fixture pictures, chosen so that every colour read back tells what was drawn there:
// - the backdrop is a plain grey of 200;
// - in the font every glyph is a white block inset 3 pixels into its band, so the corner of the
//   band that the panels take is black, and the space cell is black;
// - the board picture is white and opaque, with a blue bottom-left quarter that shows its turn;
// - the nought (left half of the marks) is white all over; the cross (right half) is white in
//   its upper half only, so a mark's colour and its way up both show.
constexpr std::uint8_t backdropGrey = 200;
Pixels insetBlockFont();
Pixels boardPicture();
Pixels marksPicture();
// Writes the five pictures into the working folder.
void savePlayPictures(const PictureFolder& folder);

// The pixel of a point given in board units on the unturned board.
Point boardPixel(float boardX, float boardY);
// The middle of a cell's span along one axis, in board units.
float cellMiddle(int index);
// The pixel at the middle of a cell, unturned, moved by (dx, dy) board units.
Point cellPixel(BoardCell cell, float dx = 0.0f, float dy = 0.0f);

bool isWhite(Rgb colour);
// Full red with less green and blue: red text, or a computer's mark.
bool isRed(Rgb colour);

// The game running in the test window from its title menu, with a driven clock, the computer's
// random tries always drawing (0, 0) (so that movesEnding's moves play out the same on the
// screen), and the fixture pictures in a fresh working folder (which holds no high-score file
// unless a test writes one).
class PlayTest : public ::testing::Test {
public:
    void SetUp() override;

    // One frame as the game runs it.
    void frame();
    // One frame, with what it drew read back before it is presented.
    Pixels frameShown();

    // Pointer to (x, y), left button down, one frame.
    void press(Point pixel);
    // Left button up; the next frame sees the release.
    void release() { window.releaseLeft(); }
    // Press, frame, release, frame: a click, acted on in the second frame.
    void click(Point pixel);

    // "play" in the title menu: the match screen comes up, and the release of that press
    // follows in its first frame.
    void openPlayScreen();
    // A click on the screen's "play" button.
    void startMatch();
    // Clicks every move but the last; the last is pressed and released, and its frame is left
    // to the test.
    void playAllButLastClick(const std::vector<BoardCell>& moves);

    const Match& match() const { return playScreen->currentMatch(); }
    PlayMode mode() const { return playScreen->currentMode(); }

    GlTestWindow window;
    PictureFolder folder;
    DrivenClock clock;
    ScriptedDraws draws{0};
    Director director;
    PlayScreen* playScreen = nullptr;
};

// The pixels of the match screen's buttons and overlays.
namespace PlayPixels {
inline constexpr Point playButton{660, 468};
inline constexpr Point cornerButton{660, 522};
inline constexpr Point quitOk{320, 300};
inline constexpr Point quitCancel{460, 300};
// Outside every button and off the board.
inline constexpr Point nowhere{780, 40};
}  // namespace PlayPixels

// Which overlay a frame shows, judged where "You lost..." has a red full stop, the quit prompt
// a white "u", and neither anything but the left panel.
enum class Overlay { None, Lost, QuitQuestion, Unknown };
Overlay overlayShown(const Pixels& shown);
const char* nameOf(Overlay overlay);

// The characters of the banner box that show red glyphs, one flag for each eighth of the box.
std::vector<bool> bannerGlyphs(const Pixels& shown);
