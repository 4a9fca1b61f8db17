#pragma once

#include "platform/win32.h"

// The OpenGL rendering context of the game window and the drawing frame every picture relies on:
// double-buffered RGBA without depth buffer, identity matrices, black clear colour.
class GlContext {
public:
    GlContext();
    virtual ~GlContext() = default;

    // Takes the window's device context, sets the pixel format and makes a context current.
    // On failure everything acquired so far is given back.
    bool create(HWND window);
    // Gives up the rendering and device contexts; harmless when there are none.
    void release();
    void resize(int width, int height);
    void setDefaults();
    // Swaps, then clears the new back buffer and resets the modelview matrix.
    void present();

private:
    PIXELFORMATDESCRIPTOR pixelFormat;
    HGLRC renderContext = nullptr;
    HDC deviceContext = nullptr;
    HWND window = nullptr;
};
