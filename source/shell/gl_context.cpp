/*
 * Binds an OpenGL rendering context to a window's device context. Construction only fills in the
 * pixel format request; `create` obtains both contexts and makes the rendering one current, which
 * the drawing calls in the other methods rely on.
 */
#include "shell/gl_context.h"

#include <cstring>

GlContext::GlContext()
{
    std::memset(&pixelFormat, 0, sizeof pixelFormat);
    pixelFormat.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pixelFormat.nVersion = 1;
    pixelFormat.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pixelFormat.iPixelType = PFD_TYPE_RGBA;
    pixelFormat.cColorBits = 32;
    pixelFormat.iLayerType = PFD_MAIN_PLANE;
}

bool GlContext::create(HWND target)
{
    window = target;
    deviceContext = GetDC(window);
    bool ready = deviceContext != nullptr;
    if (ready) {
        const int format = ChoosePixelFormat(deviceContext, &pixelFormat);
        // The device context needs its pixel format before wglCreateContext can succeed on it.
        ready = format != 0 && SetPixelFormat(deviceContext, format, &pixelFormat) != FALSE;
    }
    if (ready) {
        renderContext = wglCreateContext(deviceContext);
        ready = renderContext != nullptr && wglMakeCurrent(deviceContext, renderContext) != FALSE;
    }
    if (!ready) {
        // A failure can come after some handles were obtained; `release` frees just those that are
        // not null.
        release();
    }
    return ready;
}

void GlContext::release()
{
    if (renderContext != nullptr) {
        if (wglMakeCurrent(nullptr, nullptr) != FALSE) {
            wglDeleteContext(renderContext);
        }
        renderContext = nullptr;
    }
    if (deviceContext != nullptr) {
        ReleaseDC(window, deviceContext);
        deviceContext = nullptr;
    }
}

void GlContext::resize(int width, int height)
{
    if (height <= 0) {
        height = 1;
    }
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // With both matrices at identity, vertices are given directly in the -1 to 1 space.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void GlContext::setDefaults()
{
    glShadeModel(GL_SMOOTH);
    glDisable(GL_LIGHTING);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void GlContext::present()
{
    SwapBuffers(deviceContext);
    // The back buffer's contents are undefined after a swap, so the next frame starts from a
    // cleared one.
    glClear(GL_COLOR_BUFFER_BIT);
    glLoadIdentity();
}
