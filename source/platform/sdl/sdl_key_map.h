#pragma once

#include <SDL.h>

#include "platform/win32.h"

// The Windows virtual-key code of an SDL key, or 0 for a key the game has no code for. Letters
// give 0x41 to 0x5A and main-keyboard digits 0x30 to 0x39 whatever the Shift state; keypad
// digits give VK_NUMPAD0 to VK_NUMPAD9.
WPARAM virtualKeyFor(const SDL_Keysym& key);
