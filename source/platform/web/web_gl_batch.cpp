// OpenGL's immediate mode (glBegin to glEnd, glRectf) over the layer's batch. Every vertex takes
// the current colour and texture coordinate; quads become two triangles, lines become quads
// as wide as glLineWidth asks (WebGL draws lines one pixel wide). Triangles wait in the batch
// until the blend state they are drawn with changes, or a texture other than the batch's, or the
// frame needs them; untextured primitives join any batch. A clear that glClear left waiting goes
// before them.

#include <webgl/webgl1.h>

#include <algorithm>
#include <cmath>

#include "platform/web/web_layer.h"

namespace {

GlDrawState currentDrawState()
{
    const WebGlState& gl = webLayer.gl;
    GlDrawState state;
    const auto& pictures = gl.texturesWithPictures;
    if (gl.texturing && gl.boundTexture != 0 &&
        std::find(pictures.begin(), pictures.end(), gl.boundTexture) != pictures.end()) {
        state.texture = gl.boundTexture;
    }
    if (gl.blend) {
        state.blend = true;
        state.blendSource = gl.blendSource;
        state.blendDestination = gl.blendDestination;
    }
    return state;
}

// A primitive joins the batch when it is blended the same way and needs no other texture.
bool joins(const GlDrawState& batch, const GlDrawState& primitive)
{
    return primitive.blend == batch.blend && primitive.blendSource == batch.blendSource &&
           primitive.blendDestination == batch.blendDestination &&
           (primitive.texture == 0 || batch.texture == 0 || primitive.texture == batch.texture);
}

void addQuad(const GlVertex& a, const GlVertex& b, const GlVertex& c, const GlVertex& d)
{
    WebGlState& gl = webLayer.gl;
    GlDrawState state = currentDrawState();
    const GLfloat textured = state.texture != 0 ? 1.0f : 0.0f;
    if (gl.batchCount > 0 && !joins(gl.batchState, state)) {
        flushGlBatch();
    }
    if (gl.batchCount + 6 > WebGlState::batchCapacity) {
        flushGlBatch();
    }
    if (gl.batchCount > 0 && state.texture == 0) {
        state.texture = gl.batchState.texture;
    }
    gl.batchState = state;
    GlVertex* out = gl.batch + gl.batchCount;
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = a;
    out[4] = c;
    out[5] = d;
    for (int corner = 0; corner < 6; ++corner) {
        out[corner].textured = textured;
    }
    gl.batchCount += 6;
}

// A line as OpenGL widens it: the line's width in pixels across its minor axis. The game draws
// lines with identity matrices, so device coordinates and the viewport give the pixel's size.
void addLine(const GlVertex& from, const GlVertex& to)
{
    const WebGlState& gl = webLayer.gl;
    const GLfloat pixelX = 2.0f / static_cast<GLfloat>(std::max(gl.viewport[2], 1));
    const GLfloat pixelY = 2.0f / static_cast<GLfloat>(std::max(gl.viewport[3], 1));
    const bool xMajor = std::fabs((to.x - from.x) / pixelX) >= std::fabs((to.y - from.y) / pixelY);
    const GLfloat half = gl.lineWidth * webLayer.lineScale * 0.5f;
    const GLfloat dx = xMajor ? 0.0f : half * pixelX;
    const GLfloat dy = xMajor ? half * pixelY : 0.0f;
    GlVertex a = from;
    GlVertex b = to;
    GlVertex c = to;
    GlVertex d = from;
    a.x -= dx;
    a.y -= dy;
    b.x -= dx;
    b.y -= dy;
    c.x += dx;
    c.y += dy;
    d.x += dx;
    d.y += dy;
    addQuad(a, b, c, d);
}

void sendWaitingClear()
{
    WebGlState& gl = webLayer.gl;
    if (!gl.clearWaiting) {
        return;
    }
    gl.clearWaiting = false;
    const GLfloat* colour = gl.waitingClearColour;
    if (!std::equal(colour, colour + 4, gl.sentClearColour)) {
        emscripten_glClearColor(colour[0], colour[1], colour[2], colour[3]);
        std::copy(colour, colour + 4, gl.sentClearColour);
    }
    emscripten_glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void flushGlBatch()
{
    WebGlState& gl = webLayer.gl;
    sendWaitingClear();
    if (gl.batchCount == 0) {
        return;
    }
    const GlDrawState& state = gl.batchState;
    if (state.texture != 0) {
        sendTextureBinding(state.texture);
    }
    if (state.blend != gl.sent.blend) {
        if (state.blend) {
            emscripten_glEnable(GL_BLEND);
        } else {
            emscripten_glDisable(GL_BLEND);
        }
        gl.sent.blend = state.blend;
    }
    if (state.blend && (state.blendSource != gl.sent.blendSource ||
                        state.blendDestination != gl.sent.blendDestination)) {
        emscripten_glBlendFunc(state.blendSource, state.blendDestination);
        gl.sent.blendSource = state.blendSource;
        gl.sent.blendDestination = state.blendDestination;
    }
    // NOTE: the batch goes into the start of the one buffer, whose storage was given once. A
    // buffer given new storage for each batch (glBufferData) made the browser's renderer wait for
    // the frames before at large batches: the credits page's nearly 1,600 vertices.
    emscripten_glBufferSubData(GL_ARRAY_BUFFER, 0,
                               static_cast<GLsizeiptr>(gl.batchCount * sizeof(GlVertex)), gl.batch);
    emscripten_glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(gl.batchCount));
    gl.batchCount = 0;
}

void glBegin(GLenum mode)
{
    WebGlState& gl = webLayer.gl;
    gl.mode = mode;
    gl.inside = true;
    gl.pendingCount = 0;
}

void glEnd()
{
    WebGlState& gl = webLayer.gl;
    gl.inside = false;
    gl.pendingCount = 0;
}

void glVertex2f(GLfloat x, GLfloat y)
{
    WebGlState& gl = webLayer.gl;
    if (!gl.inside) {
        return;
    }
    GlVertex vertex = gl.current;
    vertex.x = x;
    vertex.y = y;
    gl.pending[gl.pendingCount++] = vertex;
    if ((gl.mode == GL_QUADS || gl.mode == GL_POLYGON) && gl.pendingCount == 4) {
        addQuad(gl.pending[0], gl.pending[1], gl.pending[2], gl.pending[3]);
        gl.pendingCount = 0;
    } else if (gl.mode == GL_LINES && gl.pendingCount == 2) {
        addLine(gl.pending[0], gl.pending[1]);
        gl.pendingCount = 0;
    } else if (gl.pendingCount == 4) {
        gl.pendingCount = 0;  // a mode the game does not draw
    }
}

void glTexCoord2f(GLfloat s, GLfloat t)
{
    webLayer.gl.current.s = s;
    webLayer.gl.current.t = t;
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    GlVertex& current = webLayer.gl.current;
    current.r = red;
    current.g = green;
    current.b = blue;
    current.a = alpha;
}

void glColor3f(GLfloat red, GLfloat green, GLfloat blue)
{
    glColor4f(red, green, blue, 1.0f);
}

void glColor4ub(GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha)
{
    constexpr GLfloat scale = 1.0f / 255.0f;
    glColor4f(red * scale, green * scale, blue * scale, alpha * scale);
}

void glLineWidth(GLfloat width)
{
    if (width > 0.0f) {
        webLayer.gl.lineWidth = width;
    }
}

void glRectf(GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2)
{
    glBegin(GL_QUADS);
    glVertex2f(x1, y1);
    glVertex2f(x2, y1);
    glVertex2f(x2, y2);
    glVertex2f(x1, y2);
    glEnd();
}
