// The layer's posted messages, made from the canvas's keyboard and mouse events.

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
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    // As on Windows: keys pressed while Alt is held, Alt itself and F10 are system keys.
    const bool altHeld = event->altKey != 0;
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
    if (!down || event->repeat != 0) {
        flags |= 1u << 30;
    }
    if (!down) {
        flags |= 1u << 31;
    }
    message.lParam = static_cast<LPARAM>(flags);
    postMessage(message);
    // NOTE: the page's own use of a key (Space scrolls, Backspace may go back, Tab moves the focus)
    // is stopped, except for the function keys, which stay the browser's (reload, full screen).
    return code >= VK_F1 && code <= VK_F12 ? EM_FALSE : EM_TRUE;
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    if (IsWindow(window)) {
        MSG message = messageFor(window, WM_MOUSEMOVE);
        message.wParam = mouseKeyFlags(*event);
        message.lParam =
            packPosition(static_cast<int>(event->targetX), static_cast<int>(event->targetY));
        postMessage(message);
    }
    return EM_FALSE;
}

EM_BOOL onMouseButton(int eventType, const EmscriptenMouseEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    if (!IsWindow(window) || (event->button != 0 && event->button != 2)) {
        return EM_FALSE;
    }
    const bool down = eventType == EMSCRIPTEN_EVENT_MOUSEDOWN;
    const bool left = event->button == 0;
    const int x = static_cast<int>(event->targetX);
    const int y = static_cast<int>(event->targetY);
    const std::uint32_t now = GetTickCount();
    const bool doubleClick =
        down && clicks.press(event->button, x, y, now) && (window->classStyle & CS_DBLCLKS) != 0;
    UINT kind = 0;
    if (left) {
        kind = !down ? WM_LBUTTONUP : doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    } else {
        kind = !down ? WM_RBUTTONUP : doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    }
    MSG message = messageFor(window, kind);
    message.wParam = mouseKeyFlags(*event);
    message.lParam = packPosition(x, y);
    postMessage(message);
    // NOTE: the press is left to the browser too, so that it gives the canvas the keyboard focus.
    return EM_FALSE;
}

}  // namespace

void listenToCanvas(HWND window)
{
    emscripten_set_keydown_callback(canvasTarget, window, EM_TRUE, onKey);
    emscripten_set_keyup_callback(canvasTarget, window, EM_TRUE, onKey);
    emscripten_set_mousemove_callback(canvasTarget, window, EM_TRUE, onMouseMove);
    emscripten_set_mousedown_callback(canvasTarget, window, EM_TRUE, onMouseButton);
    emscripten_set_mouseup_callback(canvasTarget, window, EM_TRUE, onMouseButton);
}

void stopListening()
{
    emscripten_set_keydown_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_keyup_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(canvasTarget, nullptr, EM_TRUE, nullptr);
}

// Never waits: the browser hands over its events only while the program is paused in
// SwapBuffers, and they are all in the queue when it resumes.
void pumpEvents()
{
}
