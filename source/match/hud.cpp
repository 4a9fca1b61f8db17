/*
 * Draws the match screen's panels, texts and buttons, and the two overlays for a lost game and for
 * quitting. The pieces communicate through OpenGL's current colour: each sets it before drawing,
 * and drawBoard takes the one drawPanel leaves. Later drawing covers earlier drawing, so panels
 * come before whatever stands on them.
 */
#include "match/hud.h"

#include "match/board_drawing.h"
#include "match/match.h"
#include "match/match_text.h"
#include "match/play_layout.h"
#include "resources/drawing.h"
#include "resources/text_object.h"
#include "shell/tick_count.h"

namespace {

// Compared with an unsigned difference: a banner set at tick 4294967000 and drawn at tick 200 is
// 496 ms old, so it still shows.
constexpr std::uint32_t bannerMilliseconds = 1000;
constexpr float labelGrey = 0.7f;
constexpr float buttonGrey = 0.7f;
constexpr float panelAlpha = 0.4f;

// glColor3f also sets alpha to 1, so the 0.4 a panel leaves behind does not carry over.
void setGrey(float grey)
{
    glColor3f(grey, grey, grey);
}

}  // namespace

void drawPanel(float x1, float y1, float x2, float y2)
{
    // Untextured: sampling the font for every pixel of a panel only ever gave black.
    glDisable(GL_TEXTURE_2D);
    Drawing::beginBlend(Drawing::alphaBlended);
    glColor4f(0.0f, 0.0f, 0.0f, panelAlpha);
    glRectf(x1, y1, x2, y2);
    Drawing::endBlend();
    // The board and marks are textured quads; with texturing left off they would come out as plain
    // colour.
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, panelAlpha);
}

void drawPanel(const Rect& box)
{
    drawPanel(box.left, box.bottom, box.right, box.top);
}

void drawCornerButton(TextObject& textObject, bool lit)
{
    setGrey(lit ? 1.0f : buttonGrey);
    textObject.draw("Cancel", PlayLayout::cornerButton);
}

void drawPlayButton(TextObject& textObject, bool lit, std::uint32_t now)
{
    // Being lit overrides the blinking. Otherwise the whole second decides: 3400 gives 3, odd, so
    // red; 4000 gives 4, even, so blue.
    if (lit) {
        glColor3f(1.0f, 1.0f, 1.0f);
    } else if ((now / 1000) % 2 == 1) {
        glColor3f(1.0f, 0.5f, 0.5f);
    } else {
        glColor3f(0.5f, 0.5f, 1.0f);
    }
    textObject.draw("play", PlayLayout::playButton);
}

void drawHud(Director& director, const Match& match, const BoardPlacement& placement,
             const Banner& banner)
{
    TextObject textObject(&director);

    // Both panels must precede the board: a panel drawn after it would darken it, and the board
    // needs the colour they leave.
    drawPanel(PlayLayout::boardPanel);
    drawPanel(PlayLayout::valuesPanel);

    // The board picture is drawn in the colour the panels leave, which makes it translucent.
    drawBoard(director, placement, match.angle(), cellsOf(match));

    // Set only now, because drawBoard ends with opaque white current.
    glColor4f(labelGrey, labelGrey, labelGrey, 0.7f);
    textObject.draw("Score", PlayLayout::scoreLabelBox);
    textObject.draw("Time", PlayLayout::timeLabelBox);
    textObject.draw("Stage", PlayLayout::stageLabelBox);

    // Unsigned, so the test stays right when the tick count wraps.
    if (tickCount() - banner.tick < bannerMilliseconds) {
        glColor4f(1.0f, 0.2f, 0.2f, 1.0f);
        // The banner holds only a view, so the characters behind it must still exist at each
        // drawing.
        textObject.draw(banner.text, PlayLayout::bannerBox);
    }

    Drawing::resetColour();
    // The number texts fit the small-string buffer: nothing here allocates.
    textObject.draw(scoreText(match), PlayLayout::scoreValueBox);
    textObject.draw(timeText(match), PlayLayout::timeValueBox);
    textObject.draw(levelText(match), PlayLayout::stageValueBox);
}

void drawLostOverlay(Director& director)
{
    TextObject textObject(&director);

    drawPanel(PlayLayout::middlePanel);

    glColor3f(1.0f, 0.0f, 0.0f);
    textObject.draw("You lost...", PlayLayout::lostTitleBox);
    glColor3f(1.0f, 1.0f, 1.0f);
    textObject.draw("Click to continue", PlayLayout::lostHintBox);
}

void drawQuitQuestion(Director& director, ScreenPoint pointer)
{
    TextObject textObject(&director);
    float okGrey = buttonGrey;
    float cancelGrey = buttonGrey;

    drawPanel(PlayLayout::middlePanel);

    // At most one button lights up, with OK tested first; a pointer outside both leaves the two at
    // 0.7 grey.
    if (PlayLayout::quitOkButton.contains(pointer)) {
        okGrey = 1.0f;
    } else if (PlayLayout::quitCancelButton.contains(pointer)) {
        cancelGrey = 1.0f;
    }
    setGrey(okGrey);
    textObject.draw("OK", PlayLayout::quitOkButton);
    setGrey(cancelGrey);
    textObject.draw("Cancel", PlayLayout::quitCancelButton);
    glColor3f(1.0f, 1.0f, 1.0f);
    textObject.draw("click OK to quit", PlayLayout::quitPromptBox);
    Drawing::resetColour();
}
