// WGL over the canvas's WebGL context, with the layer's own OpenGL 1.1 subset on top.

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/web/web_layer.h"

namespace {

EMSCRIPTEN_WEBGL_CONTEXT_HANDLE canvasSurface = 0;

// The page says which step of the start failed when the program ends with -1.
EM_JS(void, noteNoWebGl, (), {
    Module['startFailure'] = 'webgl';
});

#ifdef KRALLO_WEB_ASYNCIFY
// NOTE: a page draws only when its script gives control back to the browser. The program is
// paused here (Asyncify unwinds and later rewinds the stack) until the browser's next animation
// frame, which shows the frame just drawn and hands over the input events that came meanwhile.
// So the shell's loop runs as it is, paced by the display as a swap with vertical sync is.
EM_ASYNC_JS(void, waitForNextAnimationFrame, (), {
    await new Promise(resolve => requestAnimationFrame(resolve));
});

// Gives the page a task of its own and comes back at once after it (a message to itself, which
// no timer's minimum delay holds back).
EM_ASYNC_JS(void, waitForNextTask, (), {
    await new Promise(resolve => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
    });
});
#endif

}  // namespace

void letThePageRunWhileStarting()
{
#ifdef KRALLO_WEB_ASYNCIFY
    if (!webLayer.presented) {
        waitForNextTask();
    }
#endif
}

bool createCanvasContext(int, int)
{
    if (canvasSurface > 0) {
        return true;  // a page's canvas keeps the one WebGL context it was given
    }
    // The surface that the shell's pixel format asks for: RGB without alpha, no depth, no
    // stencil, and no multisampling, which the desktop's pixel format has none of either.
    letThePageRunWhileStarting();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.majorVersion = 1;
    // The subset draws with WebGL 1 alone: no extension is asked for, which spares the start the
    // browser's round trips to list and enable them all.
    attributes.enableExtensionsByDefault = EM_FALSE;
    canvasSurface = emscripten_webgl_create_context("#canvas", &attributes);
    if (canvasSurface <= 0) {
        noteNoWebGl();
        return false;
    }
    letThePageRunWhileStarting();
    return true;
}

BOOL SwapBuffers(HDC deviceContext)
{
    if (!IsWindow(deviceContext)) {
        return FALSE;
    }
    flushGlBatch();
    webLayer.presented = true;
#ifdef KRALLO_WEB_ASYNCIFY
    waitForNextAnimationFrame();
#endif
    return TRUE;
}

HGLRC wglCreateContext(HDC deviceContext)
{
    if (!IsWindow(deviceContext) || canvasSurface <= 0) {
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
    if (emscripten_webgl_make_context_current(canvasSurface) != EMSCRIPTEN_RESULT_SUCCESS) {
        return FALSE;
    }
    letThePageRunWhileStarting();
    makeGlObjects();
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
