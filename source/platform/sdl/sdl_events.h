#pragma once

#include <SDL.h>

#include "platform/win32.h"

// Posts the message that one SDL event becomes for the window `target`, if any.
void postEvent(const SDL_Event& event, HWND target);
