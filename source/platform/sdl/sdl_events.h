#pragma once

#include <SDL.h>

#include "platform/win32.h"

// The message that one SDL event becomes for the window `target`, if any: false for an event
// that makes no message. Button presses update the layer's record of the last press, from
// which a press of a window whose class has CS_DBLCLKS may become a double click.
bool translateEvent(const SDL_Event& event, HWND target, MSG& message);
