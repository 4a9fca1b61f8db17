// OpenGL's immediate mode (glBegin to glEnd, glRectf) in front of the toolchain's legacy GL
// emulation, which draws the collected vertices from client arrays.
//
// NOTE: the emulation's own immediate mode gives a vertex the colour only when glColor was called
// for that very vertex; the board sets one colour per quad, whose other corners would come out
// black and misplaced. It has no glRectf either, and WebGL draws lines one pixel wide whatever
// glLineWidth asks. Here every vertex takes the current colour and texture coordinate, as in
// OpenGL 1.1, and lines are drawn as thin quads.

#include <GL/gl.h>

#include "platform/web/web_layer.h"

#include <cmath>
#include <cstddef>

namespace {

struct Vertex {
    GLfloat x, y;
    GLfloat s, t;
    GLfloat r, g, b, a;
};

// Triangles ready to draw; a primitive that does not fit is drawn in pieces.
constexpr std::size_t batchCapacity = 6 * 1024;
Vertex batch[batchCapacity];
std::size_t batchCount = 0;

// The vertices of the primitive being built: four for a quad, two for a line.
Vertex pending[4];
int pendingCount = 0;

GLenum mode = 0;
bool inside = false;
Vertex current{0, 0, 0, 0, 1, 1, 1, 1};
GLfloat lineWidth = 1.0f;
GLuint whiteTexel = 0;

// OpenGL 1.1 draws as if texturing were off when no picture is bound; WebGL would sample black.
// A white texel bound in its place gives the same colours.
void bindWhiteTexel()
{
    if (whiteTexel == 0) {
        constexpr GLubyte white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexel);
        glBindTexture(GL_TEXTURE_2D, whiteTexel);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        glBindTexture(GL_TEXTURE_2D, whiteTexel);
    }
}

void flush()
{
    if (batchCount == 0) {
        return;
    }
    GLint boundTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    if (boundTexture == 0) {
        bindWhiteTexel();
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_FLOAT, sizeof(Vertex), &batch[0].x);
    glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), &batch[0].s);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), &batch[0].r);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batchCount));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    if (boundTexture == 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    batchCount = 0;
}

void addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    if (batchCount + 6 > batchCapacity) {
        flush();
    }
    Vertex* out = batch + batchCount;
    out[0] = a;
    out[1] = b;
    out[2] = c;
    out[3] = a;
    out[4] = c;
    out[5] = d;
    batchCount += 6;
}

// A line as OpenGL widens it: lineWidth pixels across its minor axis, scaled with the drawing
// buffer so that it keeps its look on a canvas larger or denser than the game's design. The pointer draws its
// lines with identity matrices, so device coordinates and the viewport give the pixel size.
void addLine(const Vertex& from, const Vertex& to)
{
    GLint viewport[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLfloat pixelX = 2.0f / static_cast<GLfloat>(viewport[2] > 0 ? viewport[2] : 1);
    const GLfloat pixelY = 2.0f / static_cast<GLfloat>(viewport[3] > 0 ? viewport[3] : 1);
    const bool xMajor = std::fabs((to.x - from.x) / pixelX) >= std::fabs((to.y - from.y) / pixelY);
    const GLfloat half = lineWidth * webLayer.lineScale * 0.5f;
    const GLfloat dx = xMajor ? 0.0f : half * pixelX;
    const GLfloat dy = xMajor ? half * pixelY : 0.0f;
    Vertex a = from;
    Vertex b = to;
    Vertex c = to;
    Vertex d = from;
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

}  // namespace

void glBegin(GLenum newMode)
{
    mode = newMode;
    inside = true;
    pendingCount = 0;
}

void glEnd()
{
    inside = false;
    pendingCount = 0;
    flush();
}

void glVertex2f(GLfloat x, GLfloat y)
{
    if (!inside) {
        return;
    }
    Vertex vertex = current;
    vertex.x = x;
    vertex.y = y;
    pending[pendingCount++] = vertex;
    if ((mode == GL_QUADS || mode == GL_POLYGON) && pendingCount == 4) {
        addQuad(pending[0], pending[1], pending[2], pending[3]);
        pendingCount = 0;
    } else if (mode == GL_LINES && pendingCount == 2) {
        addLine(pending[0], pending[1]);
        pendingCount = 0;
    } else if (pendingCount == 4) {
        pendingCount = 0;  // a mode the game does not draw
    }
}

void glTexCoord2f(GLfloat s, GLfloat t)
{
    current.s = s;
    current.t = t;
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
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
    lineWidth = width > 0.0f ? width : 1.0f;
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
