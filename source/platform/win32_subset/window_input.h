#pragma once

// Windows' rules for the input messages, written once for every backend. A backend tells what its
// system saw, in plain facts (this key went down, this button at this client position at this
// time); these calls make the message Windows would post and post it.

#include <cstdint>

#include "platform/win32.h"

// A key that went down (or repeated) or up.
struct KeyChange {
    WPARAM code = 0;             // the virtual-key code
    std::uint32_t scanCode = 0;  // 0 where the system gives none
    bool down = false;
    bool repeat = false;  // the system's repeat of a key held down
    // The modifiers held once the change is made, as SDL and the browser both report them.
    bool altHeld = false;
    bool ctrlHeld = false;
    bool altGraph = false;  // AltGr as a modifier of its own (X11's mode switch)
};

// The buttons and modifiers held, which the mouse messages carry as MK_ flags.
struct PointerKeys {
    bool left = false;
    bool right = false;
    bool shift = false;
    bool control = false;
};

enum class MouseButton { left, right };

// WM_KEYDOWN or WM_KEYUP, or WM_SYSKEYDOWN or WM_SYSKEYUP for a system key, with the repeat
// count, scan code, Alt context, previous state and transition bits of lParam.
void postKey(HWND window, const KeyChange& key);
// WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK or their right-button kin at a client
// position. `time` is the press's in milliseconds, of the backend's clock; a press is a double
// click by the layer's one series of presses, when the window's class has CS_DBLCLKS.
void postButton(HWND window, MouseButton button, bool down, const PointerKeys& keys, int x, int y,
                std::uint32_t time);
// WM_MOUSEMOVE at a client position.
void postMove(HWND window, const PointerKeys& keys, int x, int y);
