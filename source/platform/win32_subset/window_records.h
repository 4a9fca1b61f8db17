#pragma once

// What every window of the layer keeps, whichever backend made it, and the calls that need no
// more than that. A backend's PlatformWindow derives from WindowRecord.

#include <memory>

#include "platform/win32.h"

struct WindowRecord {
    virtual ~WindowRecord() = default;

    HWND handle = nullptr;  // the backend's window that this record is part of
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    LONG_PTR userData = 0;
    bool alive = false;
    bool visible = false;
};

// Keeps a backend's new window, whose record is `record`, for as long as the layer lasts, and
// returns it; the window is alive.
HWND keepWindow(std::unique_ptr<WindowRecord> record, HWND window);
// The record of a window, live or gone, or nullptr for a handle the layer never made.
WindowRecord* windowRecord(HWND window);
// The first live window, or nullptr: a page has one, and a signal closes the first.
HWND liveWindow();
// Calls the window's procedure at once, as SendMessage does.
LRESULT sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Sends WM_CREATE and the first WM_SIZE to a window just made, as Windows does before
// CreateWindowExA returns; the window, or nullptr when its procedure refused it or destroyed it.
// The size is the client size.
HWND announceWindow(HWND window, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE instance, LPVOID param);
