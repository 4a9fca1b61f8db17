// The layer's posted messages, made from the canvas's keyboard, mouse and touch events.

#include <emscripten/html5.h>

#include "platform/web/web_click_series.h"
#include "platform/web/web_key_map.h"
#include "platform/web/web_layer.h"

namespace {

constexpr const char* canvasTarget = "#canvas";

ClickSeries clicks;

WPARAM mouseKeyFlags(const EmscriptenMouseEvent& event)
{
    WPARAM flags = 0;
    if ((event.buttons & 1) != 0) {
        flags |= MK_LBUTTON;
    }
    if ((event.buttons & 2) != 0) {
        flags |= MK_RBUTTON;
    }
    if (event.shiftKey != 0) {
        flags |= MK_SHIFT;
    }
    if (event.ctrlKey != 0) {
        flags |= MK_CONTROL;
    }
    return flags;
}

MSG messageFor(HWND window, UINT message)
{
    MSG made{};
    made.hwnd = window;
    made.message = message;
    made.time = GetTickCount();
    return made;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    const WPARAM code = virtualKeyForDomKey(event->code, event->key);
    if (code == 0 || !IsWindow(window)) {
        return EM_FALSE;
    }
    postKey(window, code, eventType == EMSCRIPTEN_EVENT_KEYDOWN, event->repeat != 0, event->altKey != 0);
    // NOTE: the page's own use of a key (Space scrolls, Backspace may go back, Tab moves the focus)
    // is stopped, except for the function keys, which stay the browser's (reload, full screen).
    return code >= VK_F1 && code <= VK_F12 ? EM_FALSE : EM_TRUE;
}

// A press or release of the left or right button at a client position, a double click by the
// Windows rule when the window's class asks for them.
void postButton(HWND window, bool left, bool down, WPARAM flags, LPARAM position)
{
    const int x = static_cast<int>(position & 0xFFFF);
    const int y = static_cast<int>((position >> 16) & 0xFFFF);
    const bool doubleClick = down && clicks.press(left ? 0 : 2, x, y, GetTickCount()) &&
                             (window->classStyle & CS_DBLCLKS) != 0;
    UINT kind = 0;
    if (left) {
        kind = !down ? WM_LBUTTONUP : doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    } else {
        kind = !down ? WM_RBUTTONUP : doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    }
    MSG message = messageFor(window, kind);
    message.wParam = flags;
    message.lParam = position;
    postMessage(message);
}

void postMove(HWND window, WPARAM flags, LPARAM position)
{
    MSG message = messageFor(window, WM_MOUSEMOVE);
    message.wParam = flags;
    message.lParam = position;
    postMessage(message);
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    if (IsWindow(window)) {
        postMove(window, mouseKeyFlags(*event),
                 clientPosition(window, static_cast<double>(event->targetX),
                                static_cast<double>(event->targetY)));
    }
    return EM_FALSE;
}

EM_BOOL onMouseButton(int eventType, const EmscriptenMouseEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    if (!IsWindow(window) || (event->button != 0 && event->button != 2)) {
        return EM_FALSE;
    }
    postButton(window, event->button == 0, eventType == EMSCRIPTEN_EVENT_MOUSEDOWN,
               mouseKeyFlags(*event),
               clientPosition(window, static_cast<double>(event->targetX),
                              static_cast<double>(event->targetY)));
    // NOTE: the press is left to the browser too, so that it gives the canvas the keyboard focus.
    return EM_FALSE;
}

// The first finger on the canvas is the mouse with its left button: it moves the pointer to
// where it lands and presses there, moves it while down, and releases where it lifts. Fingers
// that land while it is down are ignored.
EM_BOOL onTouch(int eventType, const EmscriptenTouchEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    const EmscriptenTouchPoint* finger = nullptr;
    for (int i = 0; i < event->numTouches && finger == nullptr; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged == 0) {
            continue;
        }
        if (eventType == EMSCRIPTEN_EVENT_TOUCHSTART && !webLayer.fingerDown) {
            webLayer.fingerDown = true;
            webLayer.finger = touch.identifier;
            finger = &touch;
        } else if (webLayer.fingerDown && touch.identifier == webLayer.finger) {
            finger = &touch;
        }
    }
    if (finger != nullptr && IsWindow(window)) {
        const LPARAM position = clientPosition(window, static_cast<double>(finger->targetX),
                                               static_cast<double>(finger->targetY));
        switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            postMove(window, 0, position);
            postButton(window, true, true, MK_LBUTTON, position);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            postMove(window, MK_LBUTTON, position);
            break;
        default:  // the finger lifted, or the browser took it over
            postMove(window, MK_LBUTTON, position);
            postButton(window, true, false, 0, position);
            break;
        }
    }
    if (finger != nullptr && (eventType == EMSCRIPTEN_EVENT_TOUCHEND ||
                              eventType == EMSCRIPTEN_EVENT_TOUCHCANCEL)) {
        webLayer.fingerDown = false;
    }
    // NOTE: every touch on the canvas is taken from the browser, so that it neither scrolls,
    // zooms, selects nor opens a menu, and sends no emulated mouse events after the touch.
    return EM_TRUE;
}

}  // namespace

void postKey(HWND window, WPARAM code, bool down, bool repeat, bool altHeld)
{
    // As on Windows: keys pressed while Alt is held, Alt itself and F10 are system keys.
    const bool system = altHeld || code == VK_F10 || code == VK_MENU;
    MSG message = messageFor(window, system ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                            : (down ? WM_KEYDOWN : WM_KEYUP));
    message.wParam = code;
    // Repeat count 1, the Alt context bit, the previous state and the transition. The browser
    // gives no scan code.
    std::uint32_t flags = 1u;
    if (altHeld) {
        flags |= 1u << 29;
    }
    if (!down || repeat) {
        flags |= 1u << 30;
    }
    if (!down) {
        flags |= 1u << 31;
    }
    message.lParam = static_cast<LPARAM>(flags);
    postMessage(message);
}

void listenToCanvas(HWND window)
{
    emscripten_set_keydown_callback(canvasTarget, window, EM_TRUE, onKey);
    emscripten_set_keyup_callback(canvasTarget, window, EM_TRUE, onKey);
    emscripten_set_mousemove_callback(canvasTarget, window, EM_TRUE, onMouseMove);
    emscripten_set_mousedown_callback(canvasTarget, window, EM_TRUE, onMouseButton);
    emscripten_set_mouseup_callback(canvasTarget, window, EM_TRUE, onMouseButton);
    emscripten_set_touchstart_callback(canvasTarget, window, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvasTarget, window, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvasTarget, window, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvasTarget, window, EM_TRUE, onTouch);
}

void stopListening()
{
    emscripten_set_keydown_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchstart_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    webLayer.fingerDown = false;
}

// Never waits: the browser hands over its events only while the program is paused in
// SwapBuffers, and they are all in the queue when it resumes. A new size of the canvas is taken
// here, before the frame that is drawn at it.
void pumpEvents()
{
    followCanvasSize(liveWindow());
}
