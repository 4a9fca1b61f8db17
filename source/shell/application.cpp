/*
 * Runs a Win32 message loop around one registered application object, which records itself on
 * construction, so it has to exist before `runApplication` is called.
 */
#include "shell/application.h"

#include "platform/win32.h"

namespace {

// Set to null before any constructor runs, so a static object in another file can register itself
// at start-up.
Application* registered = nullptr;

}  // namespace

Application::Application()
{
    registered = this;
}

Application::~Application()
{
    registered = nullptr;
}

Application* Application::instance()
{
    return registered;
}

int Application::run()
{
    InitCommonControls();
    MSG messages{};
    bool done = false;
    while (!done) {
        // PeekMessage returns at once on an empty queue, where GetMessage would wait and hold up
        // the frames.
        if (PeekMessageA(&messages, nullptr, 0, 0, PM_REMOVE)) {
            if (messages.message == WM_QUIT) {
                done = true;
            } else {
                TranslateMessage(&messages);
                DispatchMessageA(&messages);
            }
        } else {
            frame();
        }
    }
    return static_cast<int>(messages.wParam);
}

int runApplication()
{
    Application* application = Application::instance();
    if (application == nullptr) {
        return -1;
    }
    if (!application->init()) {
        return -1;
    }
    const int code = application->run();
    application->shutdown();
    return code;
}
