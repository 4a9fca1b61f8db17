// The rest of the OpenGL 1.1 state that the game sets: capabilities, blending, clearing, the
// viewport (read back from the layer's own state) and the fixed-function settings that WebGL
// has no use for (matrices stay the identity, shading is smooth, there is no lighting).

#include <algorithm>
#include <cmath>

#include "platform/web/web_layer.h"

void glEnable(GLenum capability)
{
    if (capability == GL_TEXTURE_2D) {
        webLayer.gl.texturing = true;
    } else if (capability == GL_BLEND) {
        webLayer.gl.blend = true;
    }
}

void glDisable(GLenum capability)
{
    if (capability == GL_TEXTURE_2D) {
        webLayer.gl.texturing = false;
    } else if (capability == GL_BLEND) {
        webLayer.gl.blend = false;
    }
}

void glBlendFunc(GLenum source, GLenum destination)
{
    webLayer.gl.blendSource = source;
    webLayer.gl.blendDestination = destination;
}

void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha)
{
    GLfloat* colour = webLayer.gl.clearColour;
    colour[0] = red;
    colour[1] = green;
    colour[2] = blue;
    colour[3] = alpha;
}

// A clear waits until something is drawn after it or the frame is needed (flushGlBatch): a clear
// that the next one follows with nothing drawn between them would only be overwritten unseen, so
// only the later one goes to WebGL. The buffer has colour only; the scissor test is never on.
void glClear(GLbitfield mask)
{
    WebGlState& gl = webLayer.gl;
    if ((mask & GL_COLOR_BUFFER_BIT) == 0) {
        return;
    }
    if (gl.batchCount > 0) {
        flushGlBatch();
    }
    gl.clearWaiting = true;
    std::copy(gl.clearColour, gl.clearColour + 4, gl.waitingClearColour);
}

namespace {

// The game's viewport on the drawing buffer; its edges rounded, so that viewports side by side
// still meet.
void sendViewport()
{
    WebGlState& gl = webLayer.gl;
    const auto scaled = [](GLint value, float scale) {
        return static_cast<GLint>(std::lround(static_cast<float>(value) * scale));
    };
    const GLint left = scaled(gl.viewport[0], webLayer.bufferScaleX);
    const GLint bottom = scaled(gl.viewport[1], webLayer.bufferScaleY);
    gl.sent.setViewport(left, bottom, scaled(gl.viewport[0] + gl.viewport[2], webLayer.bufferScaleX) - left,
                        scaled(gl.viewport[1] + gl.viewport[3], webLayer.bufferScaleY) - bottom);
}

}  // namespace

void scaleGlViewport(float scaleX, float scaleY)
{
    if (scaleX == webLayer.bufferScaleX && scaleY == webLayer.bufferScaleY) {
        return;
    }
    flushGlBatch();
    webLayer.bufferScaleX = scaleX;
    webLayer.bufferScaleY = scaleY;
    sendViewport();
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    WebGlState& gl = webLayer.gl;
    const GLint viewport[4] = {x, y, width, height};
    if (std::equal(viewport, viewport + 4, gl.viewport)) {
        return;
    }
    flushGlBatch();
    std::copy(viewport, viewport + 4, gl.viewport);
    sendViewport();
}

void glGetIntegerv(GLenum name, GLint* values)
{
    const WebGlState& gl = webLayer.gl;
    switch (name) {
    case GL_VIEWPORT:
        std::copy(gl.viewport, gl.viewport + 4, values);
        break;
    case GL_TEXTURE_BINDING_2D:
        values[0] = static_cast<GLint>(gl.boundTexture);
        break;
    case GL_UNPACK_ALIGNMENT:
        values[0] = gl.unpackAlignment;
        break;
    default:
        break;
    }
}

void glMatrixMode(GLenum)
{
}

void glLoadIdentity()
{
}

void glShadeModel(GLenum)
{
}
