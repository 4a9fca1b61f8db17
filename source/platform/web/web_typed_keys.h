#pragma once

#include <cstddef>

#include "platform/win32.h"

// The virtual-key code of a character typed as text (an on-screen keyboard's), or 0 for one the
// game has no key for: letters as their capitals, digits, Space, Backspace (8) and Enter (13 or 10).
WPARAM virtualKeyForTypedCharacter(int character);

// Keys typed as text, given to the game as a physical keyboard gives them: each held down for one
// frame and released in the next, one after the other, so that the game sees every key even when
// the text comes faster than the frames.
class TypedKeys {
public:
    struct Step {
        WPARAM key = 0;  // 0: nothing this frame
        bool down = false;
    };

    // Queues a key; one that does not fit is dropped.
    void add(WPARAM virtualKey);
    // This frame's key message: the release of the key pressed in the last one, else the press of
    // the next key waiting.
    Step next();

private:
    static constexpr std::size_t capacity = 64;
    WPARAM waiting[capacity] = {};
    std::size_t head = 0;
    std::size_t count = 0;
    WPARAM held = 0;
};
