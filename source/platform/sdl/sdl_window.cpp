// Window classes and windows of the layer, over SDL's video.

#include <cstring>

#include "platform/sdl/sdl_events.h"
#include "platform/sdl/sdl_layer.h"
#include "platform/sdl/sdl_testing.h"
#include "platform/sdl/sdl_x_errors.h"

SdlLayer sdlLayer;

LayerState& layerState()
{
    return sdlLayer;
}

bool videoReady()
{
    if (sdlLayer.videoTried) {
        return sdlLayer.videoStarted;
    }
    sdlLayer.videoTried = true;
    // No mouse capture, as on Windows without SetCapture: a button released outside the window
    // is not seen.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Closing the window is a WM_CLOSE to answer, not a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that activates the window is an ordinary click, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const QuietXErrors quiet;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return false;
    }
    // NOTE: without a display SDL falls back to its "offscreen" driver, where the game would run
    // unseen for ever. Only a driver that shows a window to a person will do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool visibleDriver = driver != nullptr && (std::strcmp(driver, "x11") == 0 ||
                                                     std::strcmp(driver, "wayland") == 0);
    if (!visibleDriver && !sdlLayer.anyVideoDriver) {
        SDL_Quit();
        return false;
    }
    // NOTE: like Windows, the layer leaves the window system to the end of the process rather
    // than shutting SDL down at exit: closing the display would unload the GL driver while
    // allocations of its own are still held, and a process that ends needs no tidying.
    SDL_StopTextInput();  // the game reads keys, never text
    sdlLayer.videoStarted = true;
    return true;
}

PlatformWindow* windowForId(Uint32 sdlId)
{
    for (const auto& record : sdlLayer.windows) {
        if (record->alive && record->handle->sdlId == sdlId) {
            return record->handle;
        }
    }
    return nullptr;
}

void platformAcceptAnyVideoDriver(bool accept)
{
    sdlLayer.anyVideoDriver = accept;
}

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    const WindowClass* windowClass = findClass(className);
    if (windowClass == nullptr || !videoReady()) {
        return nullptr;
    }
    // NOTE: X11 fixes a window's visual when the window is made, so the surface that the shell's
    // pixel format asks for (double-buffered RGBA, no depth, no stencil) is chosen here.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // Windows takes the size as the outer size; here the window manager adds the frame, so the
    // size is the client size.
    const int clientWidth = width == CW_USEDEFAULT ? 640 : width;
    const int clientHeight = height == CW_USEDEFAULT ? 480 : height;
    const int left = x == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : x;
    const int top = y == CW_USEDEFAULT ? static_cast<int>(SDL_WINDOWPOS_UNDEFINED) : y;
    // SDL tries a context of its own here, which a display may refuse.
    QuietXErrors quiet;
    SDL_Window* sdl = SDL_CreateWindow(windowName != nullptr ? windowName : "", left, top,
                                       clientWidth, clientHeight,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    quiet.watch(sdl);
    if (sdl == nullptr) {
        return nullptr;
    }
    auto record = std::make_unique<PlatformWindow>();
    record->sdl = sdl;
    record->sdlId = SDL_GetWindowID(sdl);
    record->procedure = windowClass->procedure;
    record->classStyle = windowClass->style;
    HWND window = record.get();
    keepWindow(std::move(record), window);

    return announceWindow(window, exStyle, className, windowName, style, x, y, clientWidth,
                          clientHeight, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND window)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    sendMessage(window, WM_DESTROY, 0, 0);
    window->alive = false;
    dropMessagesFor(window);
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    return TRUE;
}

BOOL ShowWindow(HWND window, int command)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    if (command == SW_HIDE) {
        SDL_HideWindow(window->sdl);
        window->visible = false;
    } else {
        SDL_ShowWindow(window->sdl);
        window->visible = true;
        if (window->wantsFocus) {
            SDL_RaiseWindow(window->sdl);
        }
    }
    return wasVisible;
}

BOOL GetClientRect(HWND window, RECT* rect)
{
    if (!IsWindow(window) || rect == nullptr) {
        return FALSE;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window->sdl, &width, &height);
    *rect = RECT{0, 0, width, height};
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_SYSKEYDOWN:
        // Alt+F4 is the system menu's close, whatever the window manager binds.
        if (wParam == VK_F4 && IsWindow(window)) {
            return sendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE && IsWindow(window)) {
            return sendMessage(window, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    default:
        return 0;
    }
}

BOOL SetForegroundWindow(HWND window)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    // A hidden window cannot take the focus under X11; it is raised when it is shown.
    window->wantsFocus = true;
    if (window->visible) {
        SDL_RaiseWindow(window->sdl);
    }
    return TRUE;
}

HWND SetFocus(HWND window)
{
    const HWND previous = sdlLayer.focusedWindow;
    if (SetForegroundWindow(window) != FALSE) {
        sdlLayer.focusedWindow = window;
    }
    return previous;
}

int ShowCursor(BOOL show)
{
    sdlLayer.cursorCount += show != FALSE ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowCursor(sdlLayer.cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    }
    return sdlLayer.cursorCount;
}
