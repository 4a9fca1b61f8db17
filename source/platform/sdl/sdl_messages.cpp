// SDL's events become the layer's posted messages.

#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_layer.h"

// Moves SDL's pending events into the queue until one message is there or SDL has no more.
void pumpEvents()
{
    SDL_Event event;
    while (sdlLayer.queue.count == 0 && SDL_PollEvent(&event) != 0) {
        HWND target = nullptr;
        switch (event.type) {
        case SDL_QUIT:
            target = liveWindow();
            break;
        case SDL_WINDOWEVENT:
            target = windowForId(event.window.windowID);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            target = windowForId(event.key.windowID);
            break;
        case SDL_MOUSEMOTION:
            target = windowForId(event.motion.windowID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            target = windowForId(event.button.windowID);
            break;
        default:
            break;
        }
        if (target != nullptr) {
            postEvent(event, target);
        }
    }
}

