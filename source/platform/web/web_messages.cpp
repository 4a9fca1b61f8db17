// The layer's posted messages, made from the canvas's keyboard, mouse and touch events.

#include <emscripten/html5.h>

#include <cstdint>

#include "platform/web/web_key_map.h"
#include "platform/web/web_layer.h"
#include "platform/win32_subset/window_input.h"

namespace {

constexpr const char* canvasTarget = "#canvas";

PointerKeys pointerKeys(const EmscriptenMouseEvent& event)
{
    PointerKeys keys;
    keys.left = (event.buttons & 1) != 0;
    keys.right = (event.buttons & 2) != 0;
    keys.shift = event.shiftKey != 0;
    keys.control = event.ctrlKey != 0;
    return keys;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    KeyChange key;
    key.code = virtualKeyForDomKey(event->code, event->key);
    if (key.code == 0 || !IsWindow(window)) {
        return EM_FALSE;
    }
    // The browser gives no scan code; its modifiers are those after the event.
    key.down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    key.repeat = event->repeat != 0;
    key.altHeld = event->altKey != 0;
    key.ctrlHeld = event->ctrlKey != 0;
    postKey(window, key);
    // NOTE: the page's own use of a key (Space scrolls, Backspace may go back, Tab moves the focus)
    // is stopped, except for the function keys, which stay the browser's (reload, full screen).
    return key.code >= VK_F1 && key.code <= VK_F12 ? EM_FALSE : EM_TRUE;
}

// The time of a press for the double-click series: the page's events carry none that the
// layer's clock shares, and they are handled as they come.
std::uint32_t now()
{
    return GetTickCount();
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    if (IsWindow(window)) {
        const POINT at = clientPosition(window, static_cast<double>(event->targetX),
                                        static_cast<double>(event->targetY));
        postMove(window, pointerKeys(*event), at.x, at.y);
    }
    return EM_FALSE;
}

EM_BOOL onMouseButton(int eventType, const EmscriptenMouseEvent* event, void* userData)
{
    auto window = static_cast<HWND>(userData);
    if (!IsWindow(window) || (event->button != 0 && event->button != 2)) {
        return EM_FALSE;
    }
    const POINT at = clientPosition(window, static_cast<double>(event->targetX),
                                    static_cast<double>(event->targetY));
    postButton(window, event->button == 0 ? MouseButton::left : MouseButton::right,
               eventType == EMSCRIPTEN_EVENT_MOUSEDOWN, pointerKeys(*event), at.x, at.y, now());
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
        const POINT at = clientPosition(window, static_cast<double>(finger->targetX),
                                        static_cast<double>(finger->targetY));
        PointerKeys pressed;
        pressed.left = true;
        switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            postMove(window, PointerKeys{}, at.x, at.y);
            postButton(window, MouseButton::left, true, pressed, at.x, at.y, now());
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            postMove(window, pressed, at.x, at.y);
            break;
        default:  // the finger lifted, or the browser took it over
            postMove(window, pressed, at.x, at.y);
            postButton(window, MouseButton::left, false, PointerKeys{}, at.x, at.y, now());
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
