#pragma once

// The state of the layer's OpenGL 1.1 subset over WebGL: what the game has set, the batch of
// triangles waiting to be drawn, and what WebGL was last sent. One instance, in WebLayer.

#include <GL/gl.h>

#include <cstddef>
#include <vector>

#include "platform/web/web_gl_sent.h"

struct GlVertex {
    GLfloat x, y;
    GLfloat s, t;
    GLfloat r, g, b, a;
    // 1 where the texel colours the vertex's primitive, 0 where the primitive is drawn untextured.
    GLfloat textured;
};

// What a batch is drawn with: one texture (0: none yet, all its primitives untextured) and one
// blend state.
struct GlDrawState {
    GLuint texture = 0;
    bool blend = false;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
};

struct WebGlState {
    // As the game set it.
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool texturing = false;
    GLuint boundTexture = 0;
    // Texture names with a picture, the only ones that texture a primitive.
    std::vector<GLuint> texturesWithPictures;
    bool blend = false;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
    GLint unpackAlignment = 4;
    GLfloat lineWidth = 1.0f;
    GlVertex current{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};

    // Between glBegin and glEnd: the mode and the vertices of the primitive being built, and how
    // many vertices the polygon being built has had.
    bool inside = false;
    GLenum mode = 0;
    GlVertex pending[4];
    int pendingCount = 0;
    int polygonVertices = 0;
    // One bit for each primitive mode (GL_POINTS to GL_POLYGON) already reported as not drawn.
    unsigned undrawnModesReported = 0;

    // A clear of the colour buffer waiting for what is drawn after it, with the colour it clears to.
    bool clearWaiting = false;
    GLfloat waitingClearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    // Triangles waiting to be drawn, all with batchState.
    static constexpr std::size_t batchCapacity = 6 * 1024;
    GlVertex batch[batchCapacity];
    std::size_t batchCount = 0;
    GlDrawState batchState;

    // The WebGL objects, made once (makeGlObjects), and what WebGL was last sent.
    bool made = false;
    GLuint program = 0;
    GLuint vertexBuffer = 0;
    WebGlSent sent;
};

// The program and the vertex buffer, made once the context is current.
void makeGlObjects();
// The drawing buffer's pixels per client pixel, across and up: the game's viewport, in client
// pixels, is sent scaled by them. When the drawing buffer's size changes.
void scaleGlViewport(float scaleX, float scaleY);
// Sends the waiting clear and draws the waiting triangles, if any: WebGL then holds all that the
// game has drawn.
void flushGlBatch();
