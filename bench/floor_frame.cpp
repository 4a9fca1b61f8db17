#include "floor_frame.h"

#include "resources/drawing.h"
#include "resources/opengl.h"

namespace {

void backdropQuad()
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(0.333f, 0.0f);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(0.333f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-1.0f, 1.0f);
    glEnd();
}

}  // namespace

// The blended quad covers the window too, as a screen's text, panels and board together blend
// over much of it.
void drawFloorFrame(HDC deviceContext)
{
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    backdropQuad();
    Drawing::beginBlend(Drawing::alphaBlended);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    backdropQuad();
    Drawing::endBlend();
    SwapBuffers(deviceContext);
}

