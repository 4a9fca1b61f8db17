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

// Every piece of the layer's mutable state, in one place: the shared part and SDL's.
struct SdlLayer : LayerState {
    // Context records live until the process ends, so that a context the game never deletes is
    // no leak.
    std::vector<std::unique_ptr<PlatformContext>> contexts;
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
