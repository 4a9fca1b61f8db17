#pragma once

// What every window of the layer keeps, whichever implementation made it, and the calls that need
// no more than that.

#include "platform/win32.h"

struct WindowRecord {
    WNDPROC procedure = nullptr;
    UINT classStyle = 0;
    LONG_PTR userData = 0;
    bool alive = false;
    bool visible = false;
};

// Given by the implementation: the record of one of its windows, live or gone, or nullptr for a
// handle it never made.
WindowRecord* windowRecord(HWND window);

// Sends WM_CREATE and the first WM_SIZE to a window just made, as Windows does before
// CreateWindowExA returns; the window, or nullptr when its procedure refused it or destroyed it.
// The size is the client size.
HWND announceWindow(HWND window, DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style,
                    int x, int y, int width, int height, HWND parent, HMENU menu,
                    HINSTANCE instance, LPVOID param);
