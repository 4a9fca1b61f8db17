// The WebGL objects behind the subset: one program that multiplies the texel by the vertex's
// colour, or takes the colour alone where the vertex is untextured (as OpenGL 1.1 draws when
// texturing is off or the bound name has no picture), and one vertex buffer as large as the
// batch, which every batch refills.

#include <webgl/webgl1.h>

#include <cstddef>

#include "platform/web/web_layer.h"

namespace {

constexpr GLuint positionAttribute = 0;
constexpr GLuint texelAttribute = 1;
constexpr GLuint colourAttribute = 2;
constexpr GLuint texturedAttribute = 3;

constexpr const char* vertexSource = R"(
attribute vec2 position;
attribute vec2 texel;
attribute vec4 colour;
attribute float textured;
varying vec2 at;
varying vec4 tint;
varying float fromTexel;
void main()
{
    at = texel;
    tint = colour;
    fromTexel = textured;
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
varying float fromTexel;
void main()
{
    // Selected, not mixed: a weight interpolated from equal corners need not be exactly 1.
    vec4 texel = texture2D(picture, at);
    gl_FragColor = (fromTexel > 0.5 ? texel : vec4(1.0)) * tint;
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
    emscripten_glBindAttribLocation(gl.program, texturedAttribute, "textured");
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
    emscripten_glEnableVertexAttribArray(texturedAttribute);
    emscripten_glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     offset(offsetof(GlVertex, x)));
    emscripten_glVertexAttribPointer(texelAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     offset(offsetof(GlVertex, s)));
    emscripten_glVertexAttribPointer(colourAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     offset(offsetof(GlVertex, r)));
    emscripten_glVertexAttribPointer(texturedAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(GlVertex),
                                     offset(offsetof(GlVertex, textured)));
}
