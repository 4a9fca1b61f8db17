// Window classes and the one window of the page, which is its canvas.

#include <emscripten.h>

#include <cmath>

#include "platform/win32_subset/message_queue.h"
#include "platform/web/web_layer.h"

WebLayer webLayer;

namespace {

// The drawing buffer's size; the page lays the canvas out and the buffer follows it.
EM_JS(void, sizeCanvas, (int width, int height), {
    const canvas = Module['canvas'];
    if (canvas) {
        canvas.width = width;
        canvas.height = height;
    }
});

// Keeps the canvas's displayed size in Module.canvasSize: CSS pixels, the matching drawing
// buffer in device pixels (at most 2400 × 1800, the shape kept), and a serial that counts the
// changes. A rotation, a resized window, full screen and a zoom all change it.
EM_JS(void, watchCanvasSize, (), {
    const canvas = Module['canvas'];
    if (!canvas || Module['canvasSize'] || typeof ResizeObserver === 'undefined') {
        return;
    }
    const size = {serial: 0, width: 0, height: 0, displayWidth: 0, displayHeight: 0};
    Module['canvasSize'] = size;
    const take = (displayWidth, displayHeight) => {
        if (!(displayWidth > 0 && displayHeight > 0)) {
            return;  // hidden or not laid out: the buffer keeps its size
        }
        // NOTE: the size is the CSS size times the pixel ratio, as the browser shows it; the
        // device-pixel box is observed only so that a change of the ratio alone (a window moved
        // to another screen) is seen too. Chromium's emulated screens report that box unscaled.
        const width = Math.round(displayWidth * devicePixelRatio);
        const height = Math.round(displayHeight * devicePixelRatio);
        const cap = Math.min(1, 2400 / width, 1800 / height);
        size.width = Math.max(1, Math.round(width * cap));
        size.height = Math.max(1, Math.round(height * cap));
        size.displayWidth = displayWidth;
        size.displayHeight = displayHeight;
        size.serial += 1;
    };
    const observer = new ResizeObserver((entries) => {
        const entry = entries[entries.length - 1];
        const box = entry.contentBoxSize && entry.contentBoxSize[0];
        take(box ? box.inlineSize : entry.contentRect.width, box ? box.blockSize : entry.contentRect.height);
    });
    try {
        observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (error) {
        observer.observe(canvas);
    }
    // The size it has now, so that the first frame is drawn at it.
    const box = canvas.getBoundingClientRect();
    take(box.width, box.height);
});

EM_JS(int, canvasSizeSerial, (), {
    const size = Module['canvasSize'];
    return size ? size.serial : 0;
});

EM_JS(int, canvasSizeField, (int which), {
    const size = Module['canvasSize'];
    return size ? [size.width, size.height][which] : 0;
});

EM_JS(double, canvasDisplayField, (int which), {
    const size = Module['canvasSize'];
    return size ? [size.displayWidth, size.displayHeight][which] : 0;
});

// A hidden canvas takes no pointer events (they go to what is under it), so the page is told
// when the window is shown: from then on the game sees the pointer.
EM_JS(void, showCanvas, (int visible), {
    const canvas = Module['canvas'];
    if (canvas) {
        canvas.style.visibility = visible ? 'visible' : 'hidden';
    }
    if (visible && Module['onWindowShown']) {
        Module['onWindowShown']();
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
    record->displayWidth = clientWidth;
    record->displayHeight = clientHeight;
    HWND window = record.get();
    keepWindow(std::move(record), window);
    listenToCanvas(window);
    watchCanvasSize();
    followCanvasSize(window);
    listenToTextField();

    return announceWindow(window, exStyle, className, windowName, style, x, y, clientWidth,
                          clientHeight, parent, menu, instance, param);
}

void followCanvasSize(HWND window)
{
    const int serial = canvasSizeSerial();
    if (!IsWindow(window) || serial == webLayer.canvasSizeSerial) {
        return;
    }
    webLayer.canvasSizeSerial = serial;
    window->displayWidth = canvasDisplayField(0);
    window->displayHeight = canvasDisplayField(1);
    const int width = canvasSizeField(0);
    const int height = canvasSizeField(1);
    if (width <= 0 || height <= 0) {
        return;
    }
    sizeCanvas(width, height);
    scaleGlViewport(static_cast<float>(width) / static_cast<float>(window->clientWidth),
                    static_cast<float>(height) / static_cast<float>(window->clientHeight));
}

POINT clientPosition(HWND window, double pageX, double pageY)
{
    const double scaleX = window->displayWidth > 0.0 ? window->clientWidth / window->displayWidth : 1.0;
    const double scaleY =
        window->displayHeight > 0.0 ? window->clientHeight / window->displayHeight : 1.0;
    return POINT{static_cast<LONG>(std::lround(pageX * scaleX)),
                 static_cast<LONG>(std::lround(pageY * scaleY))};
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
