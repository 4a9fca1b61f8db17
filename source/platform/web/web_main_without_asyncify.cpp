// The entry point of a build without Asyncify, made only to measure what Asyncify costs. The
// program cannot pause inside the shell's loop here, so the browser calls one pass of that loop
// per animation frame instead: every queued message, then one frame.

#include <emscripten.h>

#include "platform/web/web_score_store.h"
#include "platform/win32.h"
#include "shell/application.h"

namespace {

EM_JS(void, reportEnd, (int code), {
    if (Module['onGameEnded']) {
        Module['onGameEnded'](code);
    }
});

Application* application = nullptr;

void pass()
{
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            emscripten_cancel_main_loop();
            application->shutdown();
            reportEnd(static_cast<int>(message.wParam));
            return;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    application->frame();
}

}  // namespace

int main()
{
    watchScoreFile();
    application = Application::instance();
    if (application == nullptr || !application->init()) {
        reportEnd(-1);
        return -1;
    }
    InitCommonControls();
    emscripten_set_main_loop(pass, 0, 0);
    return 0;
}
