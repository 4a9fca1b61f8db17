#pragma once

#include <SDL.h>

#include "platform/win32.h"

// The messages that one SDL event becomes for the window `target`: at most one. Returns false
// for an event that makes no message. `doubleClicks` is the window class's CS_DBLCLKS.
bool translateEvent(const SDL_Event& event, HWND target, bool doubleClicks, MSG& message);

// x in the low 16 bits, y in the high 16, as the mouse messages carry them.
LPARAM packPosition(int x, int y);
