#pragma once

#include "platform/win32.h"

// The Windows virtual-key code of a browser key event, from its `code` (the key's position) and
// `key` (its meaning in the layout), or 0 for a key the game has no code for. Letters give 0x41 to
// 0x5A by their meaning, main-keyboard digits 0x30 to 0x39 whatever the Shift state, keypad digits
// VK_NUMPAD0 to VK_NUMPAD9.
WPARAM virtualKeyForDomKey(const char* code, const char* key);
