#include "screens/screen.h"

#include "resources/drawing.h"
#include "resources/screen_space.h"
#include "screens/backdrop.h"
#include "screens/director.h"

namespace {

constexpr float pointerLineWidth = 5.0f;

// A crosshair of two lines across the whole viewport, meeting at the pointer, in white at 0.8
// opacity. It stands in for the system cursor, which the game hides.
void drawPointer(Point pointer, Size viewport)
{
    if (viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    const auto [x, y] = toScreenSpace(pointer, viewport);
    glLineWidth(pointerLineWidth);
    Drawing::beginBlend(Drawing::alphaBlended);
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    // Texturing stays on, so with a picture bound the lines would take the texel at the last
    // texture coordinate, which text leaves on the black corner of a glyph. With no picture
    // bound they are drawn in the current colour.
    glBindTexture(GL_TEXTURE_2D, 0);
    glBegin(GL_LINES);
    glVertex2f(-1.0f, y);
    glVertex2f(1.0f, y);
    glVertex2f(x, -1.0f);
    glVertex2f(x, 1.0f);
    glEnd();
    Drawing::endBlend();
    // The colour stays at the pointer's: the next frame's backdrop is drawn in its white.
}

}  // namespace

Screen::Screen() : backgroundTexture(Drawing::backdropTexture)
{
}

void Screen::tick(Director& director)
{
    directorLink = &director;
    Backdrop::advance(director.textureSize(backgroundTexture).width);
    update(director);
}

void Screen::render()
{
    const Size viewport = Drawing::viewportSize();
    Backdrop::draw(*directorLink, backgroundTexture, viewport.width, viewport.height);
    draw();
    drawPointer(directorLink->mousePosition(), viewport);
}
