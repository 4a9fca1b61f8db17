// The layer's own step before each frame that the browser draws, whatever runs the shell's loop:
// the score file goes to the browser's storage once the game has replaced it, and the key typed
// into the page's text field reaches the window, one key message a frame.

#include <emscripten/html5.h>

#include "platform/web/web_layer.h"
#include "platform/web/web_score_store.h"

namespace {

EM_BOOL stepFrame(double, void*)
{
    keepScoreFile();
    typeIntoWindow(liveWindow());
    return EM_TRUE;
}

}  // namespace

void startFrameSteps()
{
    emscripten_request_animation_frame_loop(stepFrame, nullptr);
}
