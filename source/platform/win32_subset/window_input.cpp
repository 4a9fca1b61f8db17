#include "platform/win32_subset/window_input.h"

#include "platform/win32_subset/layer_state.h"
#include "platform/win32_subset/window_records.h"

namespace {

MSG messageFor(HWND window, UINT kind)
{
    MSG message{};
    message.hwnd = window;
    message.message = kind;
    message.time = GetTickCount();
    return message;
}

WPARAM keyFlags(const PointerKeys& keys)
{
    WPARAM flags = 0;
    flags |= keys.left ? MK_LBUTTON : 0;
    flags |= keys.right ? MK_RBUTTON : 0;
    flags |= keys.shift ? MK_SHIFT : 0;
    flags |= keys.control ? MK_CONTROL : 0;
    return flags;
}

}  // namespace

void postKey(HWND window, const KeyChange& key)
{
    // Keys that go down or up while Alt is held, Alt going down and F10 are system keys, but not
    // while Ctrl is held too: Ctrl+Alt, which AltGr sends, makes plain keys. The modifiers are
    // those after the change, so Ctrl let go while Alt stays down is a system key, and Alt let go
    // is not.
    const bool ctrlAlt = (key.altHeld && key.ctrlHeld) || key.altGraph;
    const bool system =
        !ctrlAlt && (key.altHeld || key.code == VK_F10 || (key.down && key.code == VK_MENU));
    MSG message = messageFor(window, system ? (key.down ? WM_SYSKEYDOWN : WM_SYSKEYUP)
                                            : (key.down ? WM_KEYDOWN : WM_KEYUP));
    message.wParam = key.code;
    // Repeat count 1, the scan code, the Alt context bit, the previous state and the transition.
    std::uint32_t flags = 1u | ((key.scanCode & 0xFFu) << 16);
    if (key.altHeld) {
        flags |= 1u << 29;
    }
    if (!key.down || key.repeat) {
        flags |= 1u << 30;
    }
    if (!key.down) {
        flags |= 1u << 31;
    }
    message.lParam = static_cast<LPARAM>(flags);
    postMessage(message);
}

void postButton(HWND window, MouseButton button, bool down, const PointerKeys& keys, int x, int y,
                std::uint32_t time)
{
    const WindowRecord* record = windowRecord(window);
    if (record == nullptr || !record->alive) {
        return;
    }
    const bool left = button == MouseButton::left;
    // Every press counts in the series, across buttons as on Windows, even in a window that
    // takes no double clicks.
    const bool doubleClick = down && layerState().clicks.press(left ? 0 : 1, x, y, time) &&
                             (record->classStyle & CS_DBLCLKS) != 0;
    UINT kind = 0;
    if (left) {
        kind = !down ? WM_LBUTTONUP : doubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    } else {
        kind = !down ? WM_RBUTTONUP : doubleClick ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN;
    }
    MSG message = messageFor(window, kind);
    message.wParam = keyFlags(keys);
    message.lParam = packPosition(x, y);
    postMessage(message);
}

void postMove(HWND window, const PointerKeys& keys, int x, int y)
{
    MSG message = messageFor(window, WM_MOUSEMOVE);
    message.wParam = keyFlags(keys);
    message.lParam = packPosition(x, y);
    postMessage(message);
}
