/*
 * Turns one SDL event into at most one Windows-style message. translateEvent clears the message
 * and stamps the target window and tick count, then fills in the rest itself or hands key and
 * button events to helpers, whose result it returns. State that an event does not carry is read
 * from SDL at the time of the call, so events should be translated soon after polling.
 */
#include "platform/sdl_events.h"

#include "platform/sdl_key_map.h"

namespace {

// Modifiers come from SDL's state at the time of the call, since the callers have only a button
// mask.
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
    // As on Windows: keys pressed while Alt is held, Alt itself and F10 are system keys.
    const bool altHeld = (key.keysym.mod & KMOD_ALT) != 0;
    // Releasing Alt may already have cleared the modifier, so its own code is tested too.
    const bool system = altHeld || code == VK_F10 || code == VK_MENU;
    if (system) {
        message.message = down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    } else {
        message.message = down ? WM_KEYDOWN : WM_KEYUP;
    }
    message.wParam = code;
    // Repeat count 1, the scan code, the Alt context bit, the previous state and the transition.
    auto flags = static_cast<std::uint32_t>(1u | ((key.keysym.scancode & 0xFFu) << 16));
    if (altHeld) {
        flags |= 1u << 29;
    }
    // Bit 30 says the key was already down, which holds for a release and for an auto-repeat.
    if (!down || key.repeat != 0) {
        flags |= 1u << 30;
    }
    if (!down) {
        flags |= 1u << 31;
    }
    // For example, releasing scancode 4 without Alt gives 1, 0x00040000 and bits 30 and 31:
    // 0xC0040001.
    message.lParam = static_cast<LPARAM>(flags);
    return true;
}

bool translateButton(const SDL_MouseButtonEvent& button, bool doubleClicks, MSG& message)
{
    const bool down = button.type == SDL_MOUSEBUTTONDOWN;
    // SDL counts the presses of a quick series; Windows makes every second one a double click,
    // so a third press is an ordinary press again.
    const bool doubleClick = down && doubleClicks && button.clicks % 2 == 0;
    if (button.button == SDL_BUTTON_LEFT) {
        message.message = !down ? WM_LBUTTONUP : doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    } else if (button.button == SDL_BUTTON_RIGHT) {
        message.message = !down ? WM_RBUTTONUP : doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    } else {
        return false;
    }
    // A button event names only its own button, so the full set of held buttons is asked from SDL.
    message.wParam = mouseKeyFlags(SDL_GetMouseState(nullptr, nullptr));
    message.lParam = packPosition(button.x, button.y);
    return true;
}

}  // namespace

LPARAM packPosition(int x, int y)
{
    // Each coordinate keeps its low 16 bits, so small negatives survive as two's complement: (-1,
    // 5) packs to 0x0005FFFF.
    const auto packed = (static_cast<std::uint32_t>(x) & 0xFFFFu) |
                        ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16);
    return static_cast<LPARAM>(packed);
}

bool translateEvent(const SDL_Event& event, HWND target, bool doubleClicks, MSG& message)
{
    // Fields that a case below leaves alone must read as zero, not as the caller's old values.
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
            // Here the pair is the new width and height, not a position.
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
        message.message = WM_MOUSEMOVE;
        message.wParam = mouseKeyFlags(event.motion.state);
        message.lParam = packPosition(event.motion.x, event.motion.y);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return translateButton(event.button, doubleClicks, message);
    default:
        return false;
    }
}
