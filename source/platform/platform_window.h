#pragma once

// What the files of the layer share about a window. Not for the shell: it sees only HWND.

#include <SDL.h>

#include "platform/win32.h"

struct PlatformWindow {
    SDL_Window* sdl = nullptr;
    Uint32 sdlId = 0;
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    LONG_PTR userData = 0;
    bool alive = false;
    bool visible = false;
    bool wantsFocus = false;
};

struct PlatformObject {
    int kind = 0;
};

// The live window whose SDL window has this id, or nullptr.
PlatformWindow* windowForId(Uint32 sdlId);
