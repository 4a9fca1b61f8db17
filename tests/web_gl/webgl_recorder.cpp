/*
 * Answers WebGL calls without a graphics context: a stub appends its name and numeric arguments to
 * the shared webGl.calls, so a test can read back what was called and in which order. Create and
 * generate calls hand out object names from one counter, while the status and log queries answer
 * from fields that the test sets in webGl beforehand. Data behind pointers, such as pixels, buffer
 * contents and shader text, is left out of the record. Nothing here resets webGl, so a test must
 * clear it before counting calls.
 */
#include "webgl_recorder.h"

#include <webgl/webgl1.h>

#include <algorithm>
#include <initializer_list>

WebGlRecorder webGl;

namespace {

// One counter serves shaders, programs, buffers and textures, so no two objects share a name and a
// mixed-up handle shows in the record. It is raised before use, which keeps 0 free for WebGL's "no
// object". Clearing webGl does not restart it.
GLuint lastName = 0;

// Doubles hold any 32-bit argument exactly, and byte sizes up to 2^53, so tests can compare the
// values for equality.
void record(const char* name, std::initializer_list<double> values = {})
{
    webGl.calls.push_back(WebGlCall{name, std::vector<double>(values)});
}

// With lastName at 4, a count of 2 writes 5 and 6. A count of zero or less writes nothing.
void giveNames(GLsizei count, GLuint* names)
{
    for (GLsizei index = 0; index < count; ++index) {
        names[index] = ++lastName;
    }
}

// Cuts the log as GL does: size includes the terminator, the reported length does not. For the log
// "error" and size 4 it writes "err" and a length of 3. The buffer needs room for at least one
// character, because the terminator is written in every case.
void giveLog(GLsizei size, GLsizei* length, GLchar* log)
{
    const std::size_t copied =
        std::min(webGl.infoLog.size(), static_cast<std::size_t>(std::max(size - 1, 0)));
    std::copy_n(webGl.infoLog.data(), copied, log);
    log[copied] = '\0';
    if (length != nullptr) {
        *length = static_cast<GLsizei>(copied);
    }
}

}  // namespace

void emscripten_glAttachShader(GLuint program, GLuint shader)
{
    record("glAttachShader", {double(program), double(shader)});
}

void emscripten_glBindAttribLocation(GLuint program, GLuint index, const GLchar*)
{
    record("glBindAttribLocation", {double(program), double(index)});
}

void emscripten_glBindBuffer(GLenum target, GLuint buffer)
{
    record("glBindBuffer", {double(target), double(buffer)});
}

void emscripten_glBindTexture(GLenum target, GLuint texture)
{
    record("glBindTexture", {double(target), double(texture)});
}

void emscripten_glBlendFunc(GLenum source, GLenum destination)
{
    record("glBlendFunc", {double(source), double(destination)});
}

void emscripten_glBufferData(GLenum target, GLsizeiptr size, const void*, GLenum usage)
{
    record("glBufferData", {double(target), double(size), double(usage)});
}

void emscripten_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void*)
{
    record("glBufferSubData", {double(target), double(offset), double(size)});
}

void emscripten_glClear(GLbitfield mask)
{
    record("glClear", {double(mask)});
}

// Floats widen exactly, so 0.1f is recorded as the float's value and differs from the double 0.1.
void emscripten_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    record("glClearColor", {red, green, blue, alpha});
}

void emscripten_glCompileShader(GLuint shader)
{
    record("glCompileShader", {double(shader)});
}

GLuint emscripten_glCreateProgram()
{
    record("glCreateProgram");
    // The new name is returned but not recorded; a test meets it in later calls such as
    // glLinkProgram.
    return ++lastName;
}

GLuint emscripten_glCreateShader(GLenum type)
{
    record("glCreateShader", {double(type)});
    return ++lastName;
}

void emscripten_glDisable(GLenum capability)
{
    record("glDisable", {double(capability)});
}

void emscripten_glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    record("glDrawArrays", {double(mode), double(first), double(count)});
}

void emscripten_glEnable(GLenum capability)
{
    record("glEnable", {double(capability)});
}

void emscripten_glEnableVertexAttribArray(GLuint index)
{
    record("glEnableVertexAttribArray", {double(index)});
}

void emscripten_glGenBuffers(GLsizei count, GLuint* buffers)
{
    record("glGenBuffers", {double(count)});
    giveNames(count, buffers);
}

void emscripten_glGenTextures(GLsizei count, GLuint* textures)
{
    record("glGenTextures", {double(count)});
    giveNames(count, textures);
}

void emscripten_glGetProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, GLchar* log)
{
    record("glGetProgramInfoLog", {double(program)});
    giveLog(size, length, log);
}

// A query other than the link status gets GL_TRUE, which is 1, so asking for the log's length does
// not give the size of infoLog.
void emscripten_glGetProgramiv(GLuint program, GLenum name, GLint* value)
{
    record("glGetProgramiv", {double(program), double(name)});
    *value = name == GL_LINK_STATUS && !webGl.programLinks ? GL_FALSE : GL_TRUE;
}

void emscripten_glGetShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, GLchar* log)
{
    record("glGetShaderInfoLog", {double(shader)});
    giveLog(size, length, log);
}

void emscripten_glGetShaderiv(GLuint shader, GLenum name, GLint* value)
{
    record("glGetShaderiv", {double(shader), double(name)});
    *value = name == GL_COMPILE_STATUS && !webGl.shadersCompile ? GL_FALSE : GL_TRUE;
}

void emscripten_glLinkProgram(GLuint program)
{
    record("glLinkProgram", {double(program)});
}

void emscripten_glFlush(void)
{
    record("glFlush");
}

void emscripten_glPixelStorei(GLenum name, GLint value)
{
    record("glPixelStorei", {double(name), double(value)});
}

void emscripten_glShaderSource(GLuint shader, GLsizei count, const GLchar* const*, const GLint*)
{
    record("glShaderSource", {double(shader), double(count)});
}

// The border argument is skipped, so format and type are at indexes 5 and 6 of the values.
void emscripten_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                             GLsizei height, GLint, GLenum format, GLenum type, const void*)
{
    record("glTexImage2D", {double(target), double(level), double(internalFormat), double(width),
                            double(height), double(format), double(type)});
}

void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value)
{
    record("glTexParameteri", {double(target), double(name), double(value)});
}

void emscripten_glUseProgram(GLuint program)
{
    record("glUseProgram", {double(program)});
}

void emscripten_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                      GLsizei stride, const void*)
{
    record("glVertexAttribPointer",
           {double(index), double(size), double(type), double(normalized), double(stride)});
}

void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record("glViewport", {double(x), double(y), double(width), double(height)});
}

// Natively nothing waits for a page: the subset's texture upload goes straight on.
void letThePageRunWhileStarting()
{
}
