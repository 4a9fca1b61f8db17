#pragma once

// What the SDL files of the layer share: the records behind the handles and the layer's one
// state. Not for the shell: it sees only the handles of win32.h.

#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/win32_subset/layer_state.h"
#include "platform/win32_subset/window_records.h"
#include "platform/win32.h"

struct PlatformWindow : WindowRecord {
    SDL_Window* sdl = nullptr;
    Uint32 sdlId = 0;
    bool wantsFocus = false;
};

struct PlatformContext {
    SDL_GLContext gl = nullptr;
};

// The last press of a mouse button, for telling a double click as Windows does.
struct LastPress {
    Uint8 button = 0;  // 0: none yet
    Uint32 time = 0;   // SDL's milliseconds
    int x = 0;
    int y = 0;
    bool wasDoubleClick = false;
};

// Every piece of the layer's mutable state, in one place: the shared part and SDL's.
struct SdlLayer : LayerState {
    // Window and context records live until the process ends, so a stale HWND is still safe to
    // ask IsWindow, and a context the game never deletes is no leak.
    std::vector<std::unique_ptr<PlatformWindow>> windows;
    std::vector<std::unique_ptr<PlatformContext>> contexts;
    LastPress lastPress;
    bool anyVideoDriver = false;
    bool videoTried = false;
    bool videoStarted = false;
};

// The one instance, owned by sdl_window.cpp.
extern SdlLayer sdlLayer;

// SDL's video, started on first use; false when there is no display to show a window on.
bool videoReady();
// The live window whose SDL window has this id, or nullptr.
PlatformWindow* windowForId(Uint32 sdlId);
