// Texture objects as OpenGL 1.1 has them: names, binding, uploads and the two filters. The
// binding is only recorded; WebGL is told when a draw or an upload needs it.

#include <webgl/webgl1.h>

#include <algorithm>

#include "platform/web/web_layer.h"

namespace {

// OpenGL 1.1 takes a component count as the internal format too; WebGL takes the format names
// only, equal to the format of the pixels.
GLenum webFormat(GLint internalFormat, GLenum format)
{
    switch (internalFormat) {
    case 1:
        return GL_LUMINANCE;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 3:
    case GL_RGB8:
        return GL_RGB;
    case 4:
    case GL_RGBA8:
        return GL_RGBA;
    default:
        return internalFormat > 0 ? static_cast<GLenum>(internalFormat) : format;
    }
}

// Uploads and parameters change the bound texture: what waits in the batch is drawn first, and
// the texture is bound in WebGL.
void prepareBoundTexture()
{
    flushGlBatch();
    webLayer.gl.sent.bindTexture(webLayer.gl.boundTexture);
}

}  // namespace

void glGenTextures(GLsizei count, GLuint* names)
{
    emscripten_glGenTextures(count, names);
}

void glBindTexture(GLenum target, GLuint texture)
{
    if (target == GL_TEXTURE_2D) {
        webLayer.gl.boundTexture = texture;
    }
}

void glPixelStorei(GLenum name, GLint value)
{
    WebGlState& gl = webLayer.gl;
    if (name != GL_UNPACK_ALIGNMENT) {
        return;
    }
    gl.unpackAlignment = value;
    gl.sent.setUnpackAlignment(value);
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const GLvoid* pixels)
{
    WebGlState& gl = webLayer.gl;
    if (target != GL_TEXTURE_2D || gl.boundTexture == 0) {
        return;
    }
    prepareBoundTexture();
    const GLenum webInternal = webFormat(internalFormat, format);
    emscripten_glTexImage2D(target, level, static_cast<GLint>(webInternal), width, height, border,
                            format, type, pixels);
    auto& pictures = gl.texturesWithPictures;
    if (level == 0 && std::find(pictures.begin(), pictures.end(), gl.boundTexture) == pictures.end()) {
        pictures.push_back(gl.boundTexture);
    }
    letThePageRunWhileStarting();
}

void glTexParameteri(GLenum target, GLenum name, GLint value)
{
    if (target != GL_TEXTURE_2D || webLayer.gl.boundTexture == 0) {
        return;
    }
    prepareBoundTexture();
    emscripten_glTexParameteri(target, name, value);
}
