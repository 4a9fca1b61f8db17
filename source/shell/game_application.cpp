#include "shell/game_application.h"

#include "shell/gl_window.h"

bool GameApplication::init()
{
    const Size size{800, 600};
    window = new GlWindow;
    if (!window->create("Krallo", WS_CAPTION | WS_SYSMENU, size, nullptr, nullptr)) {
        return false;
    }
    director.setWindow(window);
    if (!window->initGl()) {
        window->destroy();
        return false;
    }
    window->setupViewport();
    window->setupGl();
    window->show(SW_SHOW);  // only now, with OpenGL ready
    ShowCursor(FALSE);      // the screens draw their own pointer
    director.loadResources();
    return true;
}

bool GameApplication::shutdown()
{
    // The system window and the context are left to the end of the process, or were already
    // released on WM_CLOSE.
    delete window;
    return false;
}

bool GameApplication::frame()
{
    director.frame();
    return window->endFrame();
}
