// OpenGL's immediate mode (glBegin to glEnd, glRectf) over the layer's batch. Every vertex takes
// the current colour and texture coordinate; quads become two triangles, lines become quads
// as wide as glLineWidth asks (WebGL draws lines one pixel wide). Triangles wait in the batch
// until the blend state they are drawn with changes, or a texture other than the batch's, or the
// frame needs them; untextured primitives join any batch. A clear that glClear left waiting goes
// before them. Other primitives (points, strips, fans, triangles, polygons of other than four
// corners) draw nothing, and the console says so once for each mode.

#include <webgl/webgl1.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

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
    const GLfloat half = gl.lineWidth * 0.5f;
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

bool drawn(GLenum mode)
{
    return mode == GL_QUADS || mode == GL_POLYGON || mode == GL_LINES;
}

// NOTE: the desktop's OpenGL draws every mode, so a primitive that the game starts drawing one day
// would show there and be missing in the page; the console's line says why.
void reportUndrawn(GLenum mode, const char* what)
{
    WebGlState& gl = webLayer.gl;
    const unsigned bit = mode <= GL_POLYGON ? 1u << mode : 0u;
    if ((gl.undrawnModesReported & bit) != 0) {
        return;
    }
    gl.undrawnModesReported |= bit;
    std::fprintf(stderr, "krallo: the web layer does not draw %s (glBegin mode 0x%x)\n", what, mode);
}

void sendWaitingClear()
{
    WebGlState& gl = webLayer.gl;
    if (!gl.clearWaiting) {
        return;
    }
    gl.clearWaiting = false;
    gl.sent.setClearColour(gl.waitingClearColour);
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
        gl.sent.bindTexture(state.texture);
    }
    gl.sent.enableBlending(state.blend);
    if (state.blend) {
        gl.sent.blendFunction(state.blendSource, state.blendDestination);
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
    gl.polygonVertices = 0;
    if (!drawn(mode)) {
        reportUndrawn(mode, "this primitive");
    }
}

void glEnd()
{
    WebGlState& gl = webLayer.gl;
    if (gl.inside && gl.mode == GL_POLYGON && gl.polygonVertices != 4) {
        reportUndrawn(GL_POLYGON, "polygons of other than four corners");
    }
    gl.inside = false;
    gl.pendingCount = 0;
}

void glVertex2f(GLfloat x, GLfloat y)
{
    WebGlState& gl = webLayer.gl;
    if (!gl.inside) {
        return;
    }
    if (gl.mode == GL_POLYGON && ++gl.polygonVertices > 4) {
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
        gl.pendingCount = 0;  // a mode that draws nothing here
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
