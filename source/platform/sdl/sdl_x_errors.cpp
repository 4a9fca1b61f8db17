/*
 * Swaps the process-wide X error handler for one that ignores errors, and swaps it back on
 * destruction.
 */
#include "platform/sdl/sdl_x_errors.h"

#include <SDL_syswm.h>

namespace {

int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

}  // namespace

QuietXErrors::QuietXErrors() : previous(XSetErrorHandler(ignoreXError))
{
}

QuietXErrors::~QuietXErrors()
{
    if (display != nullptr) {
        XSync(display, False);
    }
    XSetErrorHandler(previous);
}

void QuietXErrors::watch(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL fills the structure only when the caller has set its version first.
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11) {
        display = info.info.x11.display;
    }
}
