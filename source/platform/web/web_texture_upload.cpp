// Texture uploads as OpenGL 1.1 takes them, in front of WebGL's.
//
// NOTE: OpenGL 1.1 also takes a component count (3 or 4) as the internal format, which the game
// passes; WebGL takes only the format names, and an internal format equal to the format.

#include <GL/gl.h>
#include <webgl/webgl1.h>

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels)
{
    switch (internalFormat) {
    case 3:
    case GL_RGB8:
        internalFormat = GL_RGB;
        break;
    case 4:
    case GL_RGBA8:
        internalFormat = GL_RGBA;
        break;
    default:
        break;
    }
    emscripten_glTexImage2D(target, level, internalFormat, width, height, border, format, type,
                            pixels);
}
