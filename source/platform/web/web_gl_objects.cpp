// The WebGL objects behind the subset: one program that multiplies the texel by the vertex's
// colour, or takes the colour alone where the vertex is untextured (as OpenGL 1.1 draws when
// texturing is off or the bound name has no picture), and one vertex buffer as large as the
// batch, which every batch refills.

#include <webgl/webgl1.h>

#include <cstddef>
#include <cstdio>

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

// NOTE: a failed compile or link leaves the page drawing nothing, with no error from WebGL until
// the first draw; the layer's messages go to the page's console (standard error), where the
// driver's own words about the failure, its info log, say what went wrong.
void reportInfoLog(const char* what, const char* log)
{
    std::fprintf(stderr, "krallo: WebGL could not %s: %s\n", what, log[0] != '\0' ? log : "(no log)");
}

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = emscripten_glCreateShader(type);
    emscripten_glShaderSource(shader, 1, &source, nullptr);
    emscripten_glCompileShader(shader);
    return shader;
}

void reportFailedCompile(GLuint shader, GLenum type)
{
    GLint compiled = GL_FALSE;
    emscripten_glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        char log[1024] = "";
        emscripten_glGetShaderInfoLog(shader, static_cast<GLsizei>(sizeof log), nullptr, log);
        reportInfoLog(type == GL_VERTEX_SHADER ? "compile the vertex shader"
                                               : "compile the fragment shader",
                      log);
    }
}

void reportFailedLink(GLuint program)
{
    GLint linked = GL_FALSE;
    emscripten_glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        char log[1024] = "";
        emscripten_glGetProgramInfoLog(program, static_cast<GLsizei>(sizeof log), nullptr, log);
        reportInfoLog("link the shader program", log);
    }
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
    const GLuint vertexShader = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragmentShader = compile(GL_FRAGMENT_SHADER, fragmentSource);
    emscripten_glAttachShader(gl.program, vertexShader);
    emscripten_glAttachShader(gl.program, fragmentShader);
    emscripten_glBindAttribLocation(gl.program, positionAttribute, "position");
    emscripten_glBindAttribLocation(gl.program, texelAttribute, "texel");
    emscripten_glBindAttribLocation(gl.program, colourAttribute, "colour");
    emscripten_glBindAttribLocation(gl.program, texturedAttribute, "textured");
    emscripten_glLinkProgram(gl.program);
    // Asking how the compile went waits for it: at the start the page runs meanwhile.
    emscripten_glFlush();
    letThePageRunWhileStarting();
    reportFailedCompile(vertexShader, GL_VERTEX_SHADER);
    reportFailedCompile(fragmentShader, GL_FRAGMENT_SHADER);
    reportFailedLink(gl.program);
    gl.sent.useProgram(gl.program);

    emscripten_glGenBuffers(1, &gl.vertexBuffer);
    gl.sent.bindArrayBuffer(gl.vertexBuffer);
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
