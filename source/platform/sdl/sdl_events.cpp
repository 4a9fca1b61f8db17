#include "platform/sdl/sdl_events.h"

#include <cstdlib>

#include "platform/sdl/sdl_key_map.h"
#include "platform/sdl/sdl_layer.h"

namespace {

WPARAM mouseKeyFlags(Uint32 buttons)
{
    WPARAM flags = 0;
    if ((buttons & SDL_BUTTON_LMASK) != 0) {
        flags |= MK_LBUTTON;
    }
    if ((buttons & SDL_BUTTON_RMASK) != 0) {
        flags |= MK_RBUTTON;
    }
    const SDL_Keymod modifiers = SDL_GetModState();
    if ((modifiers & KMOD_SHIFT) != 0) {
        flags |= MK_SHIFT;
    }
    if ((modifiers & KMOD_CTRL) != 0) {
        flags |= MK_CONTROL;
    }
    return flags;
}

bool translateKey(const SDL_KeyboardEvent& key, MSG& message)
{
    const WPARAM code = virtualKeyFor(key.keysym);
    if (code == 0) {
        return false;
    }
    const bool down = key.type == SDL_KEYDOWN;
    // As on Windows: keys that go down or up while Alt is held, Alt going down and F10 are
    // system keys, but not while Ctrl is held too: Ctrl+Alt, which AltGr sends, makes plain
    // keys. X11 may give AltGr as a mode switch of its own. SDL's modifiers are those after
    // the event, so Ctrl let go while Alt stays down is a system key, and Alt let go is not.
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrlAlt = (altHeld && (key.keysym.mod & KMOD_CTRL) != 0) ||
                         (key.keysym.mod & KMOD_MODE) != 0;
    const bool system = !ctrlAlt && (altHeld || code == VK_F10 || (down && code == VK_MENU));
    if (system) {
        message.message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    } else {
        message.message = down ? WM_KEYDOWN : WM_KEYUP;
    }
    message.wParam = code;
    // Repeat count 1, the scan code, the Alt context bit, the previous state and the transition.
    const auto scanCode = static_cast<std::uint32_t>(key.keysym.scancode) & 0xFFu;
    std::uint32_t flags = 1u | (scanCode << 16);
    if (altHeld) {
        flags |= 1u << 29;
    }
    if (!down || key.repeat != 0) {
        flags |= 1u << 30;
    }
    if (!down) {
        flags |= 1u << 31;
    }
    message.lParam = static_cast<LPARAM>(flags);
    return true;
}

// Windows' double-click rule: a press of the same button as the press before it, within the
// double-click time and a few pixels of it, unless that press was a double click itself.
bool isDoubleClick(const SDL_MouseButtonEvent& button)
{
    constexpr Uint32 doubleClickTime = 500;  // milliseconds, Windows' default
    constexpr int doubleClickReach = 2;      // pixels each way: Windows' 4 x 4 box
    LastPress& last = sdlLayer.lastPress;
    const bool doubleClick = last.button == button.button && !last.wasDoubleClick &&
                             button.timestamp - last.time <= doubleClickTime &&
                             std::abs(button.x - last.x) <= doubleClickReach &&
                             std::abs(button.y - last.y) <= doubleClickReach;
    last = {button.button, button.timestamp, button.x, button.y, doubleClick};
    return doubleClick;
}

bool translateButton(const SDL_MouseButtonEvent& button, bool doubleClicks, MSG& message)
{
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    if (button.button != SDL_BUTTON_LEFT && button.button != SDL_BUTTON_RIGHT) {
        return false;
    }
    // NOTE: SDL counts the presses of a quick series for each button on its own, so left,
    // right, left would make its third press the second of a series; the layer keeps the
    // history itself, across buttons as Windows does.
    const bool doubleClick = down && isDoubleClick(button) && doubleClicks;
    if (button.button == SDL_BUTTON_LEFT) {
        message.message = !down ? WM_LBUTTONUP : doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    } else {
        message.message = !down ? WM_RBUTTONUP : doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    }
    message.wParam = mouseKeyFlags(SDL_GetMouseState(nullptr, nullptr));
    message.lParam = packPosition(button.x, button.y);
    return true;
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

}  // namespace

bool translateEvent(const SDL_Event& event, HWND target, MSG& message)
{
    message = MSG{};
    message.hwnd = target;
    message.time = GetTickCount();
    switch (event.type) {
    case SDL_QUIT:
        // Only a signal (Ctrl+C, SIGTERM) gets here: window closes come as window events.
        message.message = WM_CLOSE;
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            message.message = WM_CLOSE;
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            message.message = WM_SIZE;
            message.wParam = SIZE_RESTORED;
            message.lParam = packPosition(event.window.data1, event.window.data2);
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
            message.message = WM_PAINT;
            return true;
        default:
            return false;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return translateKey(event.key, message);
    case SDL_MOUSEMOTION:
        if (!insideClientArea(event.motion, target)) {
            return false;
        }
        message.message = WM_MOUSEMOVE;
        message.wParam = mouseKeyFlags(event.motion.state);
        message.lParam = packPosition(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return translateButton(event.button, (target->classStyle & CS_DBLCLKS) != 0, message);
    default:
        return false;
    }
}
