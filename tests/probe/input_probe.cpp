// A window of the real shell that reports its recorded input: after every message that changes
// the key table, the mouse position or the buttons, one line on standard output.

#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/win32.h"
#include "shell/gl_window.h"

namespace {

class ProbeWindow : public GlWindow {
public:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT result = GlWindow::handleMessage(message, wParam, lParam);
        report();
        return result;
    }

private:
    void report()
    {
        std::uint8_t table[256];
        copyKeys(table);
        for (int code = 0; code < 256; ++code) {
            if (table[code] != seenKeys[code]) {
                std::printf("key %d %d\n", code, table[code]);
            }
        }
        std::memcpy(seenKeys, table, sizeof table);
        const Point mouse = mousePosition();
        if (mouse.x != seenMouse.x || mouse.y != seenMouse.y) {
            std::printf("mouse %d %d\n", mouse.x, mouse.y);
            seenMouse = mouse;
        }
        const ButtonState state = buttons();
        if (state.left != seenButtons.left || state.right != seenButtons.right) {
            std::printf("buttons %d %d\n", state.left, state.right);
            seenButtons = state;
        }
        std::fflush(stdout);
    }

    std::uint8_t seenKeys[256] = {};
    Point seenMouse{};
    ButtonState seenButtons{};
};

}  // namespace

int main()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // the same lines as on Linux, without carriage returns
#endif
    auto* window = new ProbeWindow;
    if (!window->create("Krallo input probe", WS_CAPTION | WS_SYSMENU, Size{400, 300}, nullptr,
                        nullptr) ||
        !window->initGl()) {
        return 1;
    }
    window->setupViewport();
    window->setupGl();
    window->show(SW_SHOW);
    std::printf("ready\n");
    std::fflush(stdout);
    MSG message{};
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                break;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            window->endFrame();
        }
    }
    delete window;
    // Said before it is returned: Wine may end the process at its exit before the code reaches
    // the test (see the test's expectExit).
    std::printf("exit %d\n", static_cast<int>(message.wParam));
    std::fflush(stdout);
    return static_cast<int>(message.wParam);
}
