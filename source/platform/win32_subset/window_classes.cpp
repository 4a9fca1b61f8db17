// The registry of window classes.

#include "platform/win32_subset/window_classes.h"

#include "platform/win32_subset/layer_state.h"

// Keeps the window classes in the layer's shared state and finds them by exact, case-sensitive
// name. Registration uses the same lookup to refuse duplicates. It may also move the entries, so a
// found pointer should not be held across it.
const WindowClass* findClass(LPCSTR name)
{
    for (const WindowClass& entry : layerState().classes) {
        if (name != nullptr && entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass)
{
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
        windowClass->lpfnWndProc == nullptr || findClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    std::vector<WindowClass>& classes = layerState().classes;
    classes.push_back({windowClass->lpszClassName, windowClass->style, windowClass->lpfnWndProc});
    // Counted after the push: the first class gets 0xC001.
    return static_cast<ATOM>(0xC000 + classes.size());
}
