/*
 * Compares each argument with a private copy of WebGL's value and, on a difference, makes the call
 * and updates the copy. The calls may come in any order, as no copy depends on another. The copies
 * hold for one context, and only while the same state is changed nowhere else.
 */
#include "platform/web/web_gl_sent.h"

#include <webgl/webgl1.h>

#include <algorithm>

// One name is kept, so this is right for a single active texture unit.
void WebGlSent::bindTexture(GLuint name)
{
    if (name != texture) {
        emscripten_glBindTexture(GL_TEXTURE_2D, name);
        texture = name;
    }
}

void WebGlSent::enableBlending(bool on)
{
    if (on == blending) {
        return;
    }
    if (on) {
        emscripten_glEnable(GL_BLEND);
    } else {
        emscripten_glDisable(GL_BLEND);
    }
    blending = on;
}

// WebGL takes the factors as a pair: going from GL_ONE, GL_ZERO to GL_ONE, GL_ONE sends both.
void WebGlSent::blendFunction(GLenum source, GLenum destination)
{
    if (source != blendSource || destination != blendDestination) {
        emscripten_glBlendFunc(source, destination);
        blendSource = source;
        blendDestination = destination;
    }
}

void WebGlSent::setViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    const GLint wanted[4] = {x, y, width, height};
    if (!std::equal(wanted, wanted + 4, viewport)) {
        emscripten_glViewport(x, y, width, height);
        std::copy(wanted, wanted + 4, viewport);
    }
}

void WebGlSent::setClearColour(const GLfloat (&rgba)[4])
{
    // Exact comparison: the smallest change is sent, and a NaN, unequal to itself, is sent every
    // time.
    if (!std::equal(rgba, rgba + 4, clearColour)) {
        emscripten_glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        std::copy(rgba, rgba + 4, clearColour);
    }
}

// Must precede the upload it describes: three RGB byte pixels make 9-byte rows, read 12 bytes
// apart at alignment 4 but 9 apart at 1.
void WebGlSent::setUnpackAlignment(GLint bytes)
{
    if (bytes != unpackAlignment) {
        emscripten_glPixelStorei(GL_UNPACK_ALIGNMENT, bytes);
        unpackAlignment = bytes;
    }
}

void WebGlSent::useProgram(GLuint name)
{
    if (name != program) {
        emscripten_glUseProgram(name);
        program = name;
    }
}

// Attribute pointers take the buffer bound when they are set, so bind first.
void WebGlSent::bindArrayBuffer(GLuint name)
{
    if (name != arrayBuffer) {
        emscripten_glBindBuffer(GL_ARRAY_BUFFER, name);
        arrayBuffer = name;
    }
}
