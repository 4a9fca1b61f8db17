#pragma once

// The window classes that RegisterClassA records, for both implementations of the layer.

#include <string>

#include "platform/win32.h"

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
};

// The registered class of this name, or nullptr.
const WindowClass* findClass(LPCSTR name);
