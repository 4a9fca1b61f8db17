// The benchmark's floor drawn through the web layer: the native benchmark's floor frame in the
// shell's window, presented as the game presents its frames. Against the floor in plain WebGL it
// shows what the layer and its loop cost a frame; against the game's screens, what the game's own
// frames add. Runs in the page in the game's place, until the page goes.

#include "floor_frame.h"
#include "resources/drawing.h"
#include "screens/director.h"
#include "shell/gl_window.h"

int main()
{
    GlWindow window;
    if (!window.create("Krallo floor", WS_CAPTION | WS_SYSMENU, Size{800, 600}, nullptr, nullptr) ||
        !window.initGl() || !window.setupViewport() || !window.setupGl()) {
        return 2;
    }
    window.show(SW_SHOW);
    Director director;
    director.setWindow(&window);
    director.loadResources();
    const HDC deviceContext = GetDC(window.windowHandle());
    for (;;) {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        director.bindTexture(Drawing::backdropTexture);
        drawFloorFrame(deviceContext);
    }
}
