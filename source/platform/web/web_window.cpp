// Window classes and the one window of the page, which is its canvas.

#include <emscripten.h>

#include "platform/web/web_layer.h"

WebLayer webLayer;

namespace {

// NOTE: the page sets the canvas's size in its markup; the window's size is kept to it, so that
// the drawing buffer and the element have the same pixels and no scaling blurs the picture.
EM_JS(void, sizeCanvas, (int width, int height), {
    const canvas = Module['canvas'];
    if (canvas) {
        canvas.width = width;
        canvas.height = height;
    }
});

EM_JS(void, showCanvas, (int visible), {
    const canvas = Module['canvas'];
    if (canvas) {
        canvas.style.visibility = visible ? 'visible' : 'hidden';
    }
});

EM_JS(void, focusCanvas, (), {
    const canvas = Module['canvas'];
    if (canvas) {
        canvas.focus();
    }
});

EM_JS(void, showCanvasCursor, (int visible), {
    const canvas = Module['canvas'];
    if (canvas) {
        canvas.style.cursor = visible ? 'default' : 'none';
    }
});

}  // namespace

LayerState& layerState()
{
    return webLayer;
}

HWND liveWindow()
{
    for (const auto& window : webLayer.windows) {
        if (window->alive) {
            return window.get();
        }
    }
    return nullptr;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    const WindowClass* windowClass = findClass(className);
    // One canvas, one window.
    if (windowClass == nullptr || liveWindow() != nullptr) {
        return nullptr;
    }
    // The page has no frame around the canvas: the size given is the client size, as on Linux.
    const int clientWidth = width == CW_USEDEFAULT ? 640 : width;
    const int clientHeight = height == CW_USEDEFAULT ? 480 : height;
    if (!createCanvasContext(clientWidth, clientHeight)) {
        return nullptr;
    }
    sizeCanvas(clientWidth, clientHeight);
    showCanvas(0);

    auto record = std::make_unique<PlatformWindow>();
    record->procedure = windowClass->procedure;
    record->classStyle = windowClass->style;
    record->clientWidth = clientWidth;
    record->clientHeight = clientHeight;
    record->alive = true;
    HWND window = record.get();
    webLayer.windows.push_back(std::move(record));
    listenToCanvas(window);

    return announceWindow(window, exStyle, className, windowName, style, x, y, clientWidth,
                          clientHeight, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND window)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    sendMessage(window, WM_DESTROY, 0, 0);
    window->alive = false;
    window->visible = false;
    dropMessagesFor(window);
    stopListening();
    showCanvas(0);
    if (webLayer.focusedWindow == window) {
        webLayer.focusedWindow = nullptr;
    }
    return TRUE;
}

WindowRecord* windowRecord(HWND window)
{
    for (const auto& record : webLayer.windows) {
        if (record.get() == window) {
            return record.get();
        }
    }
    return nullptr;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    window->visible = command != SW_HIDE;
    showCanvas(window->visible ? 1 : 0);
    if (window->visible && webLayer.focusedWindow == window) {
        focusCanvas();
    }
    return wasVisible;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!IsWindow(window) || rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{0, 0, window->clientWidth, window->clientHeight};
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) {
        DestroyWindow(window);
    }
    return 0;
}

BOOL SetForegroundWindow(HWND window)
{
    return IsWindow(window);
}

HWND SetFocus(HWND window)
{
    const HWND previous = webLayer.focusedWindow;
    if (IsWindow(window)) {
        webLayer.focusedWindow = window;
        // A hidden canvas cannot take the keyboard; ShowWindow gives it then.
        if (window->visible) {
            focusCanvas();
        }
    }
    return previous;
}

// The count works as on Windows; the system pointer shows over the canvas while it is not negative.
int ShowCursor(BOOL show)
{
    webLayer.cursorCount += show != FALSE ? 1 : -1;
    showCanvasCursor(webLayer.cursorCount >= 0 ? 1 : 0);
    return webLayer.cursorCount;
}
