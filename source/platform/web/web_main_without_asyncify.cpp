// The entry point of a build without Asyncify, made only to measure what Asyncify costs. The
// program cannot pause inside the shell's loop here, so the browser calls one pass of that loop
// per animation frame instead, from the page's own callback: every queued message, then one frame.

#include <emscripten.h>

#include "platform/web/web_layer.h"
#include "platform/web/web_score_store.h"
#include "platform/win32.h"
#include "shell/application.h"

namespace {

EM_JS(void, reportEnd, (int code), {
    if (Module['onGameEnded']) {
        Module['onGameEnded'](code);
    }
});

// Calls krallo_pass before each frame that the browser draws, for as long as it asks for more.
EM_JS(void, passEveryAnimationFrame, (), {
    const pass = Module['_krallo_pass'];
    const step = () => {
        if (pass()) {
            requestAnimationFrame(step);
        }
    };
    requestAnimationFrame(step);
});

Application* application = nullptr;

}  // namespace

// One pass of the shell's loop: 1 while the program runs, 0 once it has ended.
extern "C" EMSCRIPTEN_KEEPALIVE int krallo_pass()
{
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            application->shutdown();
            reportEnd(static_cast<int>(message.wParam));
            return 0;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    application->frame();
    return 1;
}

int main()
{
    watchScoreFile();
    startFrameSteps();
    application = Application::instance();
    if (application == nullptr || !application->init()) {
        reportEnd(-1);
        return -1;
    }
    InitCommonControls();
    passEveryAnimationFrame();
    return 0;
}
