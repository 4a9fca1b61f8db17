// WGL over the canvas's WebGL context, with the legacy OpenGL
// emulation of the toolchain on top.

#include <GLFW/glfw3.h>
#include <emscripten.h>

#include "platform/web/web_layer.h"
#include "platform/web/web_score_store.h"

namespace {

GLFWwindow* canvasSurface = nullptr;

#ifdef KRALLO_WEB_ASYNCIFY
// NOTE: a page draws only when its script gives control back to the browser. The program is
// paused here (Asyncify unwinds and later rewinds the stack) until the browser's next animation
// frame, which shows the frame just drawn and hands over the input events that came meanwhile.
// So the shell's loop runs as it is, paced by the display as a swap with vertical sync is.
EM_ASYNC_JS(void, waitForNextAnimationFrame, (), {
    await new Promise(resolve => requestAnimationFrame(resolve));
});
#endif

}  // namespace

bool createCanvasContext(int width, int height)
{
    if (canvasSurface != nullptr) {
        return true;  // a page's canvas keeps the one WebGL context it was given
    }
    if (glfwInit() != GLFW_TRUE) {
        return false;
    }
    // The surface that the shell's pixel format asks for: RGB without alpha, no depth, no stencil.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    canvasSurface = glfwCreateWindow(width, height, "", nullptr, nullptr);
    return canvasSurface != nullptr;
}

BOOL SwapBuffers(HDC deviceContext)
{
    if (!IsWindow(deviceContext)) {
        return FALSE;
    }
#ifdef KRALLO_WEB_ASYNCIFY
    waitForNextAnimationFrame();
#endif
    keepScoreFile();
    typeIntoWindow(deviceContext);
    return TRUE;
}

HGLRC wglCreateContext(HDC deviceContext)
{
    if (!IsWindow(deviceContext) || canvasSurface == nullptr) {
        return nullptr;
    }
    webLayer.contexts.push_back(std::make_unique<PlatformContext>(PlatformContext{true}));
    return webLayer.contexts.back().get();
}

BOOL wglMakeCurrent(HDC deviceContext, HGLRC renderContext)
{
    if (renderContext == nullptr) {
        webLayer.currentContext = nullptr;
        return TRUE;
    }
    if (!IsWindow(deviceContext) || !renderContext->live) {
        return FALSE;
    }
    glfwMakeContextCurrent(canvasSurface);
    webLayer.currentContext = renderContext;
    return TRUE;
}

BOOL wglDeleteContext(HGLRC renderContext)
{
    if (renderContext == nullptr || !renderContext->live) {
        return FALSE;
    }
    renderContext->live = false;
    if (webLayer.currentContext == renderContext) {
        webLayer.currentContext = nullptr;
    }
    return TRUE;
}
