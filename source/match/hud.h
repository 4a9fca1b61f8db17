#pragma once

#include <cstdint>
#include <string_view>

#include "match/board_placement.h"
#include "resources/screen_space.h"

class Director;
class Match;
class TextObject;

// The result of the last game that the player did not lose, and when it was set.
struct Banner {
    std::string_view text;
    std::uint32_t tick = 0;
};

// A translucent black panel between two opposite corners, which darkens what lies beneath it by
// 40 %. Leaves texturing on, blending off and the colour (1, 1, 1, 0.4), in which the board
// picture is drawn translucent.
void drawPanel(float x1, float y1, float x2, float y2);
void drawPanel(const Rect& box);

// The match screen's two buttons: "Cancel" in the corner, white when lit, else grey; "play"
// white when lit, else blinking between red and blue by whole seconds of `now`.
void drawCornerButton(TextObject& textObject, bool lit);
void drawPlayButton(TextObject& textObject, bool lit, std::uint32_t now);

// The two translucent panels, the board on the left, the labels and values on the right, and
// the banner while less than a second has passed since its tick.
void drawHud(Director& director, const Match& match, const BoardPlacement& placement,
             const Banner& banner);
// "You lost..." and "Click to continue" on a panel in the middle of the screen.
void drawLostOverlay(Director& director);
// "click OK to quit" over "OK" and "Cancel"; the button under the pointer is lit.
void drawQuitQuestion(Director& director, ScreenPoint pointer);
