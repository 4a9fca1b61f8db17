#pragma once

// What WebGL was last sent, for the values that the subset sets again and again. Each function is
// the one place where its value goes to WebGL, and it sends only a value that differs from the one
// sent before, so that a frame that changes nothing sends none of them.

#include <GL/gl.h>

class WebGlSent {
public:
    void bindTexture(GLuint name);
    void enableBlending(bool on);
    void blendFunction(GLenum source, GLenum destination);
    void setViewport(GLint x, GLint y, GLsizei width, GLsizei height);
    void setClearColour(const GLfloat (&rgba)[4]);
    void setUnpackAlignment(GLint bytes);
    void useProgram(GLuint name);
    void bindArrayBuffer(GLuint name);

private:
    // WebGL's own starting values, except the viewport, which starts as the canvas's size and is
    // sent once the game sets its own.
    GLuint texture = 0;
    bool blending = false;
    GLenum blendSource = GL_ONE;
    GLenum blendDestination = GL_ZERO;
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLint unpackAlignment = 4;
    GLuint program = 0;
    GLuint arrayBuffer = 0;
};
