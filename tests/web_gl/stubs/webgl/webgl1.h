/*
 * Lets code that includes <webgl/webgl1.h> compile natively when this folder is on the include
 * path. It holds declarations only, so a call that nothing defines shows up when linking, not when
 * compiling. The emscripten_ prefix keeps these names apart from the plain OpenGL functions of
 * <GL/gl.h>, so one program can have both.
 */
#pragma once

// The WebGL calls that the layer's OpenGL subset makes, declared for a native build of the subset
// whose test gives each of them a recording stub (webgl_recorder.cpp). The constants and types
// come from the system's <GL/gl.h>, which has the same values.

#include <GL/gl.h>

void emscripten_glAttachShader(GLuint program, GLuint shader);
// A binding takes effect at the program's next link, so it has to precede glLinkProgram.
void emscripten_glBindAttribLocation(GLuint program, GLuint index, const GLchar* name);
void emscripten_glBindBuffer(GLenum target, GLuint buffer);
void emscripten_glBindTexture(GLenum target, GLuint texture);
void emscripten_glBlendFunc(GLenum source, GLenum destination);
void emscripten_glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
// Writes into storage that glBufferData has already allocated; it cannot enlarge the buffer.
void emscripten_glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data);
void emscripten_glClear(GLbitfield mask);
void emscripten_glClearColor(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha);
void emscripten_glCompileShader(GLuint shader);
GLuint emscripten_glCreateProgram();
GLuint emscripten_glCreateShader(GLenum type);
void emscripten_glDisable(GLenum capability);
// WebGL has no quad mode. The subset's test expects two quads and a line as one GL_TRIANGLES call
// of 18 vertices, six for each shape.
void emscripten_glDrawArrays(GLenum mode, GLint first, GLsizei count);
void emscripten_glEnable(GLenum capability);
void emscripten_glEnableVertexAttribArray(GLuint index);
void emscripten_glGenBuffers(GLsizei count, GLuint* buffers);
void emscripten_glGenTextures(GLsizei count, GLuint* textures);
void emscripten_glGetProgramInfoLog(GLuint program, GLsizei size, GLsizei* length, GLchar* log);
void emscripten_glGetProgramiv(GLuint program, GLenum name, GLint* value);
void emscripten_glGetShaderInfoLog(GLuint shader, GLsizei size, GLsizei* length, GLchar* log);
void emscripten_glGetShaderiv(GLuint shader, GLenum name, GLint* value);
void emscripten_glLinkProgram(GLuint program);
void emscripten_glFlush(void);
void emscripten_glPixelStorei(GLenum name, GLint value);
// Null lengths mean that every source string ends with a zero byte.
void emscripten_glShaderSource(GLuint shader, GLsizei count, const GLchar* const* sources,
                               const GLint* lengths);
void emscripten_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                             GLsizei height, GLint border, GLenum format, GLenum type,
                             const void* pixels);
void emscripten_glTexParameteri(GLenum target, GLenum name, GLint value);
void emscripten_glUseProgram(GLuint program);
// With a buffer bound, the pointer is a byte offset into it.
void emscripten_glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized,
                                      GLsizei stride, const void* pointer);
void emscripten_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
