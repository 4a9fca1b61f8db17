#pragma once

#include "platform/win32.h"
#include "shell/geometry.h"

namespace Game {

// A system window of the class "Game::Window" whose messages go to handleMessage of its object.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual bool create(const char* caption, DWORD style, Size size, HMENU menu, HWND parent);
    // Leaves the system window alone: it goes on WM_CLOSE or at process exit.
    virtual ~Window() = default;

    static bool registerClass();
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    bool isValid() const;
    void show(int command);
    void hide();
    void destroy();
    void redraw();
    void clientRect(RECT& rect) const;
    HWND windowHandle() const { return handle; }

protected:
    HWND handle = nullptr;
};

}  // namespace Game
