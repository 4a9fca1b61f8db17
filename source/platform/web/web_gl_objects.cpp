// The WebGL objects behind the subset: one program that multiplies the texel by the vertex's
// colour, one vertex buffer as large as the batch, which every batch refills, and a white texel
// that stands for "no texture", as OpenGL 1.1 draws untextured when texturing is off or the bound
// name has no picture.

#include <webgl/webgl1.h>

#include <cstddef>

#include "platform/web/web_layer.h"

namespace {

constexpr GLuint positionAttribute = 0;
constexpr GLuint texelAttribute = 1;
constexpr GLuint colourAttribute = 2;

constexpr const char* vertexSource = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 colour;
varying vec2 at;
varying vec4 tint;
void main()
{
    at = texel;
    tint = colour;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char* fragmentSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D picture;
varying vec2 at;
varying vec4 tint;
void main()
{
    gl_FragColor = texture2D(picture, at) * tint;
}
)";

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = emscripten_glCreateShader(type);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

}  // namespace

void makeGlObjects()
{
    WebGlState& gl = webLayer.gl;
    if (gl.made) {
        return;
    }
    gl.made = true;
    gl.program = emscripten_glCreateProgram();
    emscripten_glAttachShader(gl.program, compile(GL_VERTEX_SHADER, vertexSource));
    emscripten_glAttachShader(gl.program, compile(GL_FRAGMENT_SHADER, fragmentSource));
    emscripten_glBindAttribLocation(gl.program, positionAttribute, "position");
    emscripten_glBindAttribLocation(gl.program, texelAttribute, "texel");
    emscripten_glBindAttribLocation(gl.program, colourAttribute, "colour");
    emscripten_glLinkProgram(gl.program);
    emscripten_glUseProgram(gl.program);

    emscripten_glGenBuffers(1, &gl.vertexBuffer);
    emscripten_glBindBuffer(GL_ARRAY_BUFFER, gl.vertexBuffer);
    emscripten_glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof gl.batch), nullptr,
                            GL_DYNAMIC_DRAW);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    emscripten_glEnableVertexAttribArray(positionAttribute);
    emscripten_glEnableVertexAttribArray(texelAttribute);
    emscripten_glEnableVertexAttribArray(colourAttribute);
    emscripten_glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     offset(offsetof(GlVertex, x)));
    emscripten_glVertexAttribPointer(texelAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     offset(offsetof(GlVertex, s)));
    emscripten_glVertexAttribPointer(colourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     offset(offsetof(GlVertex, r)));

    constexpr GLubyte white[4] = {255, 255, 255, 255};
    emscripten_glGenTextures(1, &gl.whiteTexel);
    emscripten_glBindTexture(GL_TEXTURE_2D, gl.whiteTexel);
    gl.sentTexture = gl.whiteTexel;
    emscripten_glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    emscripten_glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}
