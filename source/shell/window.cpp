#include "shell/window.h"

namespace Game {

namespace {

bool classRegistered = false;
constexpr const char* className = "Game::Window";
constexpr WORD programIconId = 1;  // the ICON resource of krallo.rc

// The program's own icon, at the size the system wants for `width` and `height`.
LPARAM programIcon(int width, int height)
{
    return reinterpret_cast<LPARAM>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(programIconId),
                                               IMAGE_ICON, GetSystemMetrics(width),
                                               GetSystemMetrics(height), LR_DEFAULTCOLOR));
}

}  // namespace

bool Window::registerClass()
{
    if (classRegistered) {
        return true;
    }
    HBRUSH background = CreateSolidBrush(RGB(200, 200, 200));  // never deleted, like the class
    WNDCLASSA wndClass{};
    wndClass.style = CS_DBLCLKS;
    wndClass.lpfnWndProc = windowProc;
    wndClass.cbClsExtra = 0;
    wndClass.cbWndExtra = 0;
    wndClass.hInstance = GetModuleHandleA(nullptr);
    wndClass.hIcon = nullptr;
    wndClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wndClass.hbrBackground = background;
    wndClass.lpszMenuName = nullptr;
    wndClass.lpszClassName = className;
    if (RegisterClassA(&wndClass) == 0) {
        return false;
    }
    classRegistered = true;
    return true;
}

bool Window::create(const char* caption, DWORD style, Size size, HMENU menu, HWND parent)
{
    registerClass();  // a failure here makes the creation below fail
    handle = CreateWindowExA(0, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT, size.width,
                             size.height, parent, menu, GetModuleHandleA(nullptr), this);
    if (!isValid()) {
        return false;
    }
    // The pointer-sized slot: a 32-bit one would cut the object's address in half.
    SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // The class has no icon: the window gets the program's own for its title bar and the task bar.
    SendMessageA(handle, WM_SETICON, ICON_BIG, programIcon(SM_CXICON, SM_CYICON));
    SendMessageA(handle, WM_SETICON, ICON_SMALL, programIcon(SM_CXSMICON, SM_CYSMICON));
    SetForegroundWindow(handle);
    SetFocus(handle);
    return true;
}

LRESULT CALLBACK Window::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* target = nullptr;
    if (message == WM_CREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        target = static_cast<Window*>(creation->lpCreateParams);
    } else {
        target = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    }
    if (target != nullptr) {
        return target->handleMessage(message, wParam, lParam);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

bool Window::isValid() const
{
    return IsWindow(handle) != FALSE;
}

void Window::show(int command)
{
    if (isValid()) {
        ShowWindow(handle, command);
    }
}

void Window::hide()
{
    if (isValid()) {
        ShowWindow(handle, SW_HIDE);
    }
}

void Window::destroy()
{
    if (isValid()) {
        DestroyWindow(handle);
    }
}

void Window::redraw()
{
    if (isValid()) {
        RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    }
}

void Window::clientRect(RECT& rect) const
{
    GetClientRect(handle, &rect);
}

}  // namespace Game
