// The calls on windows that read and write only the common record.

#include "platform/win32_subset/window_records.h"

#include "platform/win32_subset/layer_state.h"
#include "platform/win32_subset/message_queue.h"

// Owns the window records in the layer's shared state and answers the calls that need nothing
// else. A backend hands over a new record through keepWindow and then calls announceWindow, which
// runs the window's procedure for the first time. Lookup by handle also finds records whose window
// is gone, so IsWindow tests the alive flag as well, and the public calls go through it before
// they touch a record.
HWND keepWindow(std::unique_ptr<WindowRecord> record, HWND window)
{
    // The record is filled in before the move, which leaves the pointer null.
    record->handle = window;
    record->alive = true;
    layerState().windows.push_back(std::move(record));
    return window;
}

WindowRecord* windowRecord(HWND window)
{
    for (const auto& record : layerState().windows) {
        if (record->handle == window) {
            return record.get();
        }
    }
    return nullptr;
}

HWND liveWindow()
{
    for (const auto& record : layerState().windows) {
        if (record->alive) {
            return record->handle;
        }
    }
    return nullptr;
}

LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle must have a record, live or gone; callers check this first.
    return windowRecord(window)->procedure(window, message, wParam, lParam);
}

// WM_SETICON, the one message the shell sends, reaches DefWindowProcA, which ignores it.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return IsWindow(window) ? sendMessage(window, message, wParam, lParam) : 0;
}

HWND announceWindow(HWND window, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE instance, LPVOID param)
{
    CREATESTRUCTA creation{};
    creation.lpCreateParams = param;
    creation.hInstance = instance;
    creation.hMenu = menu;
    creation.hwndParent = parent;
    creation.cx = width;
    creation.cy = height;
    creation.x = x;
    creation.y = y;
    creation.style = static_cast<LONG>(style);
    creation.lpszName = windowName;
    creation.lpszClass = className;
    creation.dwExStyle = exStyle;
    // creation lives on this stack frame, so the procedure may use the pointer only during the
    // call. A result of -1 refuses the window.
    if (sendMessage(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&creation)) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    // The procedure may have destroyed the window during WM_CREATE, and its record would still
    // accept messages.
    if (IsWindow(window)) {
        sendMessage(window, WM_SIZE, SIZE_RESTORED, packPosition(width, height));
    }
    return IsWindow(window) ? window : nullptr;
}

BOOL IsWindow(HWND window)
{
    if (window == nullptr) {
        return FALSE;
    }
    const WindowRecord* record = windowRecord(window);
    return record != nullptr && record->alive ? TRUE : FALSE;
}

BOOL RedrawWindow(HWND window, const RECT*, void*, UINT)
{
    if (!IsWindow(window)) {
        return FALSE;
    }
    // Each call posts its own WM_PAINT; repeated requests are not merged.
    MSG message{};
    message.hwnd = window;
    message.message = WM_PAINT;
    postMessage(message);
    return TRUE;
}

BOOL ValidateRect(HWND, const RECT*)
{
    // No dirty region is kept: a WM_PAINT is finished once it is taken off the queue.
    return TRUE;
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
    if (!IsWindow(window) || index != GWLP_USERDATA) {
        // 0 is also what a successful first call returns, since userData starts at 0.
        return 0;
    }
    WindowRecord* record = windowRecord(window);
    const LONG_PTR previous = record->userData;
    record->userData = value;
    return previous;
}

LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
    if (!IsWindow(window) || index != GWLP_USERDATA) {
        return 0;
    }
    return windowRecord(window)->userData;
}
