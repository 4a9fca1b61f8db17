// SDL's events told to the shared rules of window_input.h as the facts they are.

#include "platform/sdl/sdl_events.h"

#include "platform/sdl/sdl_key_map.h"
#include "platform/sdl/sdl_layer.h"
#include "platform/win32_subset/window_input.h"

namespace {

PointerKeys pointerKeys(Uint32 buttons)
{
    const SDL_Keymod modifiers = SDL_GetModState();
    PointerKeys keys;
    keys.left = (buttons & SDL_BUTTON_LMASK) != 0;
    keys.right = (buttons & SDL_BUTTON_RMASK) != 0;
    keys.shift = (modifiers & KMOD_SHIFT) != 0;
    keys.control = (modifiers & KMOD_CTRL) != 0;
    return keys;
}

void postKeyEvent(const SDL_KeyboardEvent& event, HWND target)
{
    KeyChange key;
    key.code = virtualKeyFor(event.keysym);
    if (key.code == 0) {
        return;
    }
    key.scanCode = static_cast<std::uint32_t>(event.keysym.scancode);
    key.down = event.type == SDL_KEYDOWN;
    key.repeat = event.repeat != 0;
    // SDL's modifiers are those after the event, as the rules take them. X11 may give AltGr as
    // a mode switch of its own.
    key.altHeld = (event.keysym.mod & KMOD_ALT) != 0;
    key.ctrlHeld = (event.keysym.mod & KMOD_CTRL) != 0;
    key.altGraph = (event.keysym.mod & KMOD_MODE) != 0;
    postKey(target, key);
}

void postButtonEvent(const SDL_MouseButtonEvent& event, HWND target)
{
    if (event.button != SDL_BUTTON_LEFT && event.button != SDL_BUTTON_RIGHT) {
        return;
    }
    // NOTE: SDL counts the presses of a quick series for each button on its own, so left,
    // right, left would make its third press the second of a series; the shared rules keep the
    // series themselves, across buttons as Windows does.
    postButton(target, event.button == SDL_BUTTON_LEFT ? MouseButton::left : MouseButton::right,
               event.type == SDL_MOUSEBUTTONDOWN, pointerKeys(SDL_GetMouseState(nullptr, nullptr)),
               event.x, event.y, event.timestamp);
}

// Windows reports no movement outside the client area, and none while the pointer leaves it.
// NOTE: SDL clamps the position of a window it does not capture the mouse for to the window's
// edge, both for the movement it reports when the pointer leaves and for the movements of a
// drag outside; a position on the edge counts only while the pointer really is inside.
bool insideClientArea(const SDL_MouseMotionEvent& motion, HWND target)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(target->sdl, &width, &height);
    if (motion.x < 0 || motion.y < 0 || motion.x >= width || motion.y >= height) {
        return false;
    }
    if (motion.x > 0 && motion.y > 0 && motion.x < width - 1 && motion.y < height - 1) {
        return true;
    }
    int pointerX = 0;
    int pointerY = 0;
    int windowX = 0;
    int windowY = 0;
    SDL_GetGlobalMouseState(&pointerX, &pointerY);
    SDL_GetWindowPosition(target->sdl, &windowX, &windowY);
    pointerX -= windowX;
    pointerY -= windowY;
    return pointerX >= 0 && pointerY >= 0 && pointerX < width && pointerY < height;
}

void postPlain(HWND target, UINT kind, WPARAM wParam = 0, LPARAM lParam = 0)
{
    MSG message{};
    message.hwnd = target;
    message.message = kind;
    message.wParam = wParam;
    message.lParam = lParam;
    message.time = GetTickCount();
    postMessage(message);
}

}  // namespace

void postEvent(const SDL_Event& event, HWND target)
{
    switch (event.type) {
    case SDL_QUIT:
        // Only a signal (Ctrl+C, SIGTERM) gets here: window closes come as window events.
        postPlain(target, WM_CLOSE);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            postPlain(target, WM_CLOSE);
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            postPlain(target, WM_SIZE, SIZE_RESTORED,
                      packPosition(event.window.data1, event.window.data2));
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            postPlain(target, WM_PAINT);
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        postKeyEvent(event.key, target);
        break;
    case SDL_MOUSEMOTION:
        if (insideClientArea(event.motion, target)) {
            postMove(target, pointerKeys(event.motion.state), event.motion.x, event.motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        postButtonEvent(event.button, target);
        break;
    default:
        break;
    }
}
