// Window classes, windows and the message queue of the layer, over SDL's video and events.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/event_translation.h"
#include "platform/platform_window.h"
#include "platform/testing.h"

namespace {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
};

std::vector<WindowClass> classes;
// Window records live until the process ends, so a stale HWND is still safe to ask IsWindow.
std::vector<std::unique_ptr<PlatformWindow>> windows;

// The posted messages, in a ring that never allocates.
constexpr int queueCapacity = 512;
MSG queue[queueCapacity];
int queueHead = 0;
int queueCount = 0;
bool quitPosted = false;
int quitCode = 0;

int cursorCount = 0;
HWND focusedWindow = nullptr;
bool anyVideoDriver = false;
bool videoTried = false;
bool videoStarted = false;

PlatformObject programModule{0};
PlatformObject cursorObject{1};
PlatformObject brushObject{2};

void post(const MSG& message)
{
    if (queueCount == queueCapacity) {
        return;  // a full queue drops new messages, as Windows does
    }
    queue[(queueHead + queueCount) % queueCapacity] = message;
    ++queueCount;
}

void dropMessagesFor(HWND window)
{
    int kept = 0;
    for (int i = 0; i < queueCount; ++i) {
        const MSG& message = queue[(queueHead + i) % queueCapacity];
        if (message.hwnd != window) {
            queue[(queueHead + kept) % queueCapacity] = message;
            ++kept;
        }
    }
    queueCount = kept;
}

bool videoReady()
{
    if (videoTried) {
        return videoStarted;
    }
    videoTried = true;
    // No mouse capture, as on Windows without SetCapture: a button released outside the window
    // is not seen.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    // Closing the window is a WM_CLOSE to answer, not a quit of its own.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The click that activates the window is an ordinary click, as on Windows.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, "500");
    SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_RADIUS, "2");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return false;
    }
    // NOTE: without a display SDL falls back to its "offscreen" driver, where the game would run
    // unseen for ever. Only a driver that shows a window to a person will do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool visibleDriver = driver != nullptr && (std::strcmp(driver, "x11") == 0 ||
                                                     std::strcmp(driver, "wayland") == 0);
    if (!visibleDriver && !anyVideoDriver) {
        SDL_Quit();
        return false;
    }
    // NOTE: like Windows, the layer leaves the window system to the end of the process rather
    // than shutting SDL down at exit: closing the display would unload the GL driver while
    // allocations of its own are still held, and a process that ends needs no tidying.
    SDL_StopTextInput();  // the game reads keys, never text
    videoStarted = true;
    return true;
}

const WindowClass* findClass(LPCSTR name)
{
    for (const WindowClass& entry : classes) {
        if (name != nullptr && entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

HWND firstLiveWindow()
{
    for (const auto& window : windows) {
        if (window->alive) {
            return window.get();
        }
    }
    return nullptr;
}

// Moves SDL's pending events into the queue until one message is there or SDL has no more.
void pumpEvents()
{
    SDL_Event event;
    while (queueCount == 0 && SDL_PollEvent(&event) != 0) {
        HWND target = nullptr;
        switch (event.type) {
        case SDL_QUIT:
            target = firstLiveWindow();
            break;
        case SDL_WINDOWEVENT:
            target = windowForId(event.window.windowID);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            target = windowForId(event.key.windowID);
            break;
        case SDL_MOUSEMOTION:
            target = windowForId(event.motion.windowID);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            target = windowForId(event.button.windowID);
            break;
        default:
            break;
        }
        if (target == nullptr) {
            continue;
        }
        MSG message;
        if (translateEvent(event, target, (target->classStyle & CS_DBLCLKS) != 0, message)) {
            post(message);
        }
    }
}

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window->procedure(window, message, wParam, lParam);
}

}  // namespace

PlatformWindow* windowForId(Uint32 sdlId)
{
    for (const auto& window : windows) {
        if (window->alive && window->sdlId == sdlId) {
            return window.get();
        }
    }
    return nullptr;
}

void platformAcceptAnyVideoDriver(bool accept)
{
    anyVideoDriver = accept;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr || findClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    classes.push_back({windowClass->lpszClassName, windowClass->style, windowClass->lpfnWndProc});
    return static_cast<ATOM>(0xC000 + classes.size());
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
    SDL_Window* sdl = SDL_CreateWindow(windowName != nullptr ? windowName : "", left, top,
                                       clientWidth, clientHeight,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (sdl == nullptr) {
        return nullptr;
    }
    auto record = std::make_unique<PlatformWindow>();
    record->sdl = sdl;
    record->sdlId = SDL_GetWindowID(sdl);
    record->procedure = windowClass->procedure;
    record->classStyle = windowClass->style;
    record->alive = true;
    HWND window = record.get();
    windows.push_back(std::move(record));

    // As on Windows, WM_CREATE and the first WM_SIZE reach the procedure before this returns.
    CREATESTRUCTA creation{};
    creation.lpCreateParams = param;
    creation.hInstance = instance;
    creation.hMenu = menu;
    creation.hwndParent = parent;
    creation.cx = clientWidth;
    creation.cy = clientHeight;
    creation.x = x;
    creation.y = y;
    creation.style = static_cast<LONG>(style);
    creation.lpszName = windowName;
    creation.lpszClass = className;
    creation.dwExStyle = exStyle;
    if (send(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    if (IsWindow(window)) {
        send(window, WM_SIZE, SIZE_RESTORED, packPosition(clientWidth, clientHeight));
    }
    return IsWindow(window) ? window : nullptr;
}

BOOL DestroyWindow(HWND window)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    send(window, WM_DESTROY, 0, 0);
    window->alive = false;
    dropMessagesFor(window);
    SDL_DestroyWindow(window->sdl);
    window->sdl = nullptr;
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    if (window == nullptr) {
        return FALSE;
    }
    for (const auto& record : windows) {
        if (record.get() == window) {
            return record->alive ? TRUE : FALSE;
        }
    }
    return FALSE;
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

BOOL RedrawWindow(HWND window, const RECT*, void*, UINT)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    MSG message{};
    message.hwnd = window;
    message.message = WM_PAINT;
    post(message);
    return TRUE;
}

BOOL ValidateRect(HWND, const RECT*)
{
    return TRUE;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    if (!IsWindow(window) || index != GWLP_USERDATA) {
        return 0;
    }
    const LONG_PTR previous = window->userData;
    window->userData = value;
    return previous;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    if (!IsWindow(window) || index != GWLP_USERDATA) {
        return 0;
    }
    return window->userData;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) {
        DestroyWindow(window);
    }
    return 0;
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
    const HWND previous = focusedWindow;
    if (SetForegroundWindow(window) != FALSE) {
        focusedWindow = window;
    }
    return previous;
}

BOOL PeekMessageA(MSG* message, HWND, UINT, UINT, UINT removeFlags)
{
    if (queueCount == 0) {
        pumpEvents();
    }
    if (queueCount > 0) {
        *message = queue[queueHead];
        if ((removeFlags & PM_REMOVE) != 0) {
            queueHead = (queueHead + 1) % queueCapacity;
            --queueCount;
        }
        return TRUE;
    }
    if (quitPosted) {
        *message = MSG{};
        message->message = WM_QUIT;
        message->wParam = static_cast<WPARAM>(quitCode);
        if ((removeFlags & PM_REMOVE) != 0) {
            quitPosted = false;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL TranslateMessage(const MSG*)
{
    return FALSE;  // the game reads keys, so no character messages are made
}

LRESULT DispatchMessageA(const MSG* message)
{
    if (message == nullptr || !IsWindow(message->hwnd)) {
        return 0;
    }
    return send(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode)
{
    quitPosted = true;
    quitCode = exitCode;
}

HMODULE GetModuleHandleA(LPCSTR)
{
    return &programModule;  // the one module: the program
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR)
{
    return &cursorObject;
}

int ShowCursor(BOOL show)
{
    cursorCount += show != FALSE ? 1 : -1;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_ShowCursor(cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    }
    return cursorCount;
}

void InitCommonControls()
{
}

HBRUSH CreateSolidBrush(COLORREF)
{
    return &brushObject;  // the layer paints nothing: the game draws every pixel with OpenGL
}
