#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

// HACK: Xlib's own error handler prints the error and ends the process with 1. A display that
// refuses the window's surface or an OpenGL context does so with an X error inside SDL's call,
// and the layer must instead fail as Windows does, silently, through the results of its calls.
// A guard keeps the X errors quiet for the calls made in its lifetime alone: at its end it waits
// for the errors of those calls' requests and gives the handler before it back, so that every
// other X error of the process is handled as it would be without the layer.
class QuietXErrors {
public:
    QuietXErrors();
    ~QuietXErrors();
    QuietXErrors(const QuietXErrors&) = delete;
    QuietXErrors& operator=(const QuietXErrors&) = delete;

    // The window whose display the calls' requests went to, once there is one: its errors are
    // waited for at the end. Without one (no window was made) SDL has waited itself.
    void watch(SDL_Window* window);

private:
    XErrorHandler previous = nullptr;
    Display* display = nullptr;
};
